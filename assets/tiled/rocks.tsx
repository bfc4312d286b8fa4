<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.0" name="rocks" tilewidth="40" tileheight="40" tilecount="6" columns="6">
 <image source="../test/img_pan_rock_4.png" width="256" height="48"/>
</tileset>
