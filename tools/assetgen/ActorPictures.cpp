// The characters (four looks, thirteen poses each), their shop portraits, the monsters and their burst.
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Pictures.h"

#include <cmath>

namespace assetgen {

namespace {

// Draws the characters, their portraits, the monsters and the death burst as cairo vector shapes,
// computed from a frame number that counts from 1. A character picture combines two tables, lookOf
// for the colours and poseFor for the joints, which drawFigure hands to one function per body
// part, painting from back to front. drawHeroAt wraps that figure in a shadow, and
// drawHeroPortrait reuses it inside a clipped badge. Monsters and the burst have a function each
// and derive their motion straight from the frame. Nearly every shape follows one order: build the
// path, set the paint, then fill and outline, mostly in this ink colour.
const Color kInk = rgb(0x27284A);

// The same slot paints different things on different characters. Accent is the scarf on Velt, the
// cape on Capa and the beak on Wing, while on Oni it only tints the portrait badge. Trim is fur,
// horns, belt or wing tips. Check each character's branches before changing a slot's use.
struct Look {
    Color skin, body, bodyShade, trim, legs, boots, hair, accent;
};

// Wing shares its branch with default, so a value outside the enum still gets a full set of
// colours.
Look lookOf(Hero hero) {
    switch (hero) {
        case Hero::Velt:  // red parka with fur trim and a yellow scarf
            return {rgb(0xFFD9B8), rgb(0xE9473B), rgb(0xB5302A), rgb(0xF6F2EA),
                    rgb(0x2F4C8F), rgb(0x7A4A2A), rgb(0x6B3E26), rgb(0xFFC93C)};
        case Hero::Oni:  // little blue ogre with yellow horns and tiger shorts
            return {rgb(0x62A9FF), rgb(0x62A9FF), rgb(0x3E7FD6), rgb(0xFFD23F),
                    rgb(0xFFB02E), rgb(0x3B2F5C), rgb(0x23306B), rgb(0xFF5A5F)};
        case Hero::Capa:  // green tunic, flowing red cape, orange hair and goggles
            return {rgb(0xFFD2A8), rgb(0x3FBF6B), rgb(0x2A8D4C), rgb(0xFFD447),
                    rgb(0x2B5D3D), rgb(0xD9344A), rgb(0xF08A24), rgb(0xE0354B)};
        case Hero::Wing:  // snowy owl chick with sky-blue wing tips
        default:
            return {rgb(0xFFF9EE), rgb(0xFFF9EE), rgb(0xDCE7F2), rgb(0x58C7F3),
                    rgb(0xFFA62B), rgb(0xFF9F1C), rgb(0x58C7F3), rgb(0xFFA62B)};
    }
}

enum class Eyes { Open, Happy, Wide, Cross };
// Wing has a beak instead of a mouth, so for that character only the difference between Smile and
// the rest shows.
enum class Mouth { Smile, Open, Oh, Wobble };

// The defaults are a figure standing still with its arms slightly out. poseFor changes only what a
// motion needs, and the portrait starts from these defaults too. Lengths are in units of the
// figure's scale, so a pose works at any size.
struct Pose {
    double rotation = 0;          // whole figure, radians
    double bob = 0;               // vertical shift, px, positive is down
    double stretch = 1;           // vertical scale about the feet
    double liftL = 0, liftR = 0;  // 0 straight leg, 1 knee tucked up
    double spreadL = 0, spreadR = 0;
    double armL = 0.3, armR = 0.3;  // radians from hanging down, raised outward
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    double flutter = 0;  // cape and feather motion, 0..1
};

// Turns a motion name and a frame into joint values. Run is a loop of four frames, jump takes
// frames 1 to 6, and die has one pose for frame 1 and another for the rest. A name that matches
// none of them gives the standing pose.
Pose poseFor(const std::string& motion, int frame) {
    Pose p;
    if (motion == "run") {
        // Left and right lift per frame. Frame 1 has the left knee fully up and frame 3 the right;
        // the frames between them are the passing steps.
        static const double lifts[4][2] = {{1.0, 0.0}, {0.25, 0.1}, {0.0, 1.0}, {0.1, 0.25}};
        p.liftL = lifts[(frame - 1) % 4][0];
        p.liftR = lifts[(frame - 1) % 4][1];
        // Each arm follows the opposite leg, as in a real stride. In frame 1 the left lift is 1,
        // so the right arm swings to 0.25 + 0.9 = 1.15 while the left stays at 0.25.
        p.armL = 0.25 + 0.9 * p.liftR;
        p.armR = 0.25 + 0.9 * p.liftL;
        // The body is 2.5 px higher in frames 1 and 3, when a knee is up; negative is up because y
        // grows downward.
        p.bob = (frame % 2 == 1) ? -2.5 : 0;
        p.rotation = (frame == 1) ? -0.05 : (frame == 3 ? 0.05 : 0);
        // Gives 0.25, 0.5, 0.75 and 1. The cape takes the sine of a full turn of this, so the last
        // frame leads back into the first without a jump.
        p.flutter = frame / 4.0;
    } else if (motion == "jump") {
        if (frame == 1) {
            p.stretch = 1.05;
            // 2.5 radians is about 143 degrees from hanging down, so both arms point up and
            // outward.
            p.armL = p.armR = 2.5;
            p.liftL = 0.45;
            p.liftR = 0.25;
            p.spreadL = -3;
            p.spreadR = 3;
            p.eyes = Eyes::Happy;
            p.mouth = Mouth::Open;
            p.flutter = 1;
        } else {
            // Second jump: a somersault over frames 2..6.
            static const double angles[] = {0, 0, 60, 135, 205, 275, 335};
            // The table is indexed by the frame itself, so its first two entries are fillers for 0
            // and 1. Frame 4, for example, turns the figure by 205 degrees. A frame above 6 would
            // read past the end.
            p.rotation = angles[frame] * M_PI / 180.0;
            p.liftL = p.liftR = 1.0;
            p.armL = p.armR = 1.9;
            p.stretch = 0.94;
            p.bob = -6;
            p.eyes = frame % 2 ? Eyes::Happy : Eyes::Open;
            p.mouth = Mouth::Open;
            p.flutter = frame / 6.0;
        }
    } else if (motion == "die") {
        if (frame == 1) {
            p.armL = 2.7;
            p.armR = 2.3;
            p.liftL = 0.6;
            p.liftR = 0.2;
            p.spreadL = -4;
            p.spreadR = 5;
            p.eyes = Eyes::Wide;
            p.mouth = Mouth::Oh;
        } else {
            // About 16 degrees, which leans the figure over without laying it down.
            p.rotation = 0.28;
            p.armL = 1.5;
            p.armR = 1.2;
            p.liftL = 0.3;
            p.liftR = 0.5;
            p.eyes = Eyes::Cross;
            p.mouth = Mouth::Wobble;
        }
        p.flutter = 0.5;
    }
    return p;
}

// Draws one eye centred on (x, y). The colour and line settings are wrapped in save and restore,
// so they do not leak into the next part.
void drawEye(cairo_t* cr, double x, double y, Eyes eyes, double s) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, kInk);
    switch (eyes) {
        case Eyes::Open:
        case Eyes::Wide: {
            // Wide eyes have a larger white and a smaller pupil, 1.8 against 2.8, which is what
            // makes them look startled. Both share the rest of the drawing.
            double rx = eyes == Eyes::Wide ? 4.6 : 4.0, ry = eyes == Eyes::Wide ? 5.6 : 5.0;
            ellipse(cr, x, y, rx * s, ry * s);
            setSource(cr, rgb(0xFFFFFF));
            // The path has to survive the fill because the outline is stroked along it next.
            cairo_fill_preserve(cr);
            setSource(cr, kInk);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            double pr = eyes == Eyes::Wide ? 1.8 : 2.8;
            ellipse(cr, x + 0.6 * s, y + 0.8 * s, pr * s, pr * 1.15 * s);
            setSource(cr, rgb(0x1E2140));
            cairo_fill(cr);
            ellipse(cr, x + 1.5 * s, y - 0.6 * s, 1.1 * s, 1.1 * s);
            setSource(cr, rgb(0xFFFFFF));
            cairo_fill(cr);
            break;
        }
        case Eyes::Happy:
            cairo_set_line_width(cr, 2.2 * s);
            // With y growing downward, the angles from 1.1 to 1.9 pi run over the top of the
            // circle, so this is an upward arch, a laughing closed eye. The smile in drawMouth
            // uses 0.2 to 0.8 pi, which runs along the bottom.
            cairo_arc(cr, x, y + 2 * s, 3.6 * s, M_PI * 1.1, M_PI * 1.9);
            cairo_stroke(cr);
            break;
        case Eyes::Cross:
            cairo_set_line_width(cr, 2.0 * s);
            cairo_move_to(cr, x - 3 * s, y - 3 * s);
            cairo_line_to(cr, x + 3 * s, y + 3 * s);
            cairo_move_to(cr, x + 3 * s, y - 3 * s);
            cairo_line_to(cr, x - 3 * s, y + 3 * s);
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

// The mouth hangs around (x, y), which drawHead puts 9.5 units below the centre of the face.
// Closed shapes are filled and then stroked along the same path; the smile and the wobble are
// strokes alone.
void drawMouth(cairo_t* cr, double x, double y, Mouth mouth, double s) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, kInk);
    cairo_set_line_width(cr, 1.6 * s);
    switch (mouth) {
        case Mouth::Smile:
            cairo_arc(cr, x, y - 2 * s, 4 * s, M_PI * 0.2, M_PI * 0.8);
            cairo_stroke(cr);
            break;
        case Mouth::Open:
            cairo_move_to(cr, x - 4.5 * s, y - 1 * s);
            cairo_curve_to(cr, x - 3.5 * s, y + 5 * s, x + 3.5 * s, y + 5 * s, x + 4.5 * s, y - 1 * s);
            cairo_close_path(cr);
            setSource(cr, rgb(0xC8324A));
            cairo_fill_preserve(cr);
            setSource(cr, kInk);
            cairo_stroke(cr);
            // The tongue comes after the outline and is small enough to stay inside the opening.
            ellipse(cr, x, y + 2.3 * s, 2.2 * s, 1.1 * s);
            setSource(cr, rgb(0xFF8FA3));
            cairo_fill(cr);
            break;
        case Mouth::Oh:
            ellipse(cr, x, y + 1 * s, 2.6 * s, 3.2 * s);
            setSource(cr, rgb(0x8E1E36));
            cairo_fill_preserve(cr);
            setSource(cr, kInk);
            cairo_stroke(cr);
            break;
        case Mouth::Wobble:
            // Two curves joined at x + 1, each bending up and then down, make the trembling line.
            cairo_move_to(cr, x - 5 * s, y + 1 * s);
            cairo_curve_to(cr, x - 3 * s, y - 2 * s, x - 1 * s, y + 3 * s, x + 1 * s, y);
            cairo_curve_to(cr, x + 2.5 * s, y - 2 * s, x + 4 * s, y + 2 * s, x + 5 * s, y);
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

// The head with its face and the character's headgear, centred on (hx, hy).
void drawHead(cairo_t* cr, Hero hero, const Look& look, double hx, double hy, const Pose& pose, double s) {
    // The head radius. The outlines of hood, horns, hair and crest are measured from it, so
    // changing it moves the headgear along with the face.
    const double r = 17 * s;
    // Behind the head.
    if (hero == Hero::Velt) {
        // The hood is 4.5 units wider than the face, so only a rim of it remains visible once the
        // face is painted over it.
        ellipse(cr, hx, hy - 1 * s, r + 4.5 * s, r + 4 * s);
        setLinear(cr, 0, hy - r, 0, hy + r, {{0, lighten(look.body, 0.15)}, {1, look.bodyShade}});
        fillOutline(cr, kInk, 1.8 * s);
    }
    if (hero == Hero::Oni) {
        // Here and below, side is -1 for left and 1 for right; multiplying the x offsets by it
        // mirrors one set of numbers.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, hx + side * 7 * s, hy - r + 3 * s);
            cairo_curve_to(cr, hx + side * 10 * s, hy - r - 6 * s, hx + side * 13 * s, hy - r - 8 * s,
                           hx + side * 15 * s, hy - r - 10 * s);
            cairo_curve_to(cr, hx + side * 15 * s, hy - r - 3 * s, hx + side * 15 * s, hy - r + 2 * s,
                           hx + side * 13 * s, hy - r + 6 * s);
            cairo_close_path(cr);
            setLinear(cr, 0, hy - r - 10 * s, 0, hy - r + 6 * s, {{0, rgb(0xFFF3B0)}, {1, look.trim}});
            fillOutline(cr, kInk, 1.6 * s);
        }
    }
    if (hero == Hero::Wing) {
        // Crest of three feathers.
        for (int i = -1; i <= 1; ++i) {
            // Each feather is drawn upright about its own root; the translate and rotate place it,
            // and the restore keeps them from adding up.
            cairo_save(cr);
            cairo_translate(cr, hx + i * 4 * s, hy - r + 2 * s);
            // The three feathers fan out at -0.45, 0 and 0.45 radians, and all sway together by up
            // to 0.15 as flutter goes through one turn.
            cairo_rotate(cr, i * 0.45 + 0.15 * std::sin(pose.flutter * 6.28));
            ellipse(cr, 0, -6 * s, 3.2 * s, 8 * s);
            setLinear(cr, 0, -14 * s, 0, 2 * s, {{0, look.hair}, {1, lighten(look.hair, 0.6)}});
            fillOutline(cr, kInk, 1.4 * s);
            cairo_restore(cr);
        }
    }
    // Face.
    ellipse(cr, hx, hy, r, r * 0.96);
    // The light centre is shifted up and to the left, which gives the flat ellipse its roundness.
    setRadial(cr, hx - 5 * s, hy - 6 * s, 2 * s, r * 1.3,
              {{0, lighten(look.skin, 0.35)}, {0.7, look.skin}, {1, darken(look.skin, 0.12)}});
    fillOutline(cr, kInk, 1.8 * s);

    // Hair and hats over the face.
    switch (hero) {
        case Hero::Velt:
            // Fur trim around the face, a fringe peeking out.
            cairo_save(cr);
            ellipse(cr, hx, hy + 0.5 * s, r + 1 * s, r * 0.98);
            setSource(cr, look.trim);
            // The fur is a thick stroke along an ellipse near the edge of the face, so it covers
            // the seam between face and hood.
            cairo_set_line_width(cr, 5 * s);
            cairo_stroke(cr);
            cairo_restore(cr);
            cairo_move_to(cr, hx - 12 * s, hy - 9 * s);
            cairo_curve_to(cr, hx - 6 * s, hy - 17 * s, hx + 8 * s, hy - 17 * s, hx + 13 * s, hy - 8 * s);
            cairo_curve_to(cr, hx + 6 * s, hy - 11 * s, hx + 2 * s, hy - 8 * s, hx - 1 * s, hy - 12 * s);
            cairo_curve_to(cr, hx - 4 * s, hy - 8 * s, hx - 8 * s, hy - 8 * s, hx - 12 * s, hy - 9 * s);
            setSource(cr, look.hair);
            fillOutline(cr, kInk, 1.2 * s);
            break;
        case Hero::Oni:
            cairo_move_to(cr, hx - r, hy - 2 * s);
            // Builds a spiky hairline from left to right, a tip and a valley per step. The sine
            // raises the tips towards the middle, and even steps stand higher than odd ones. At i
            // = 3 the tip is 7 units above the head's top, less 3 for the odd step.
            for (int i = 0; i <= 6; ++i) {
                double t = i / 6.0;
                double x = hx - r + 2 * r * t;
                double ytip = hy - r - 4 * s - 3 * s * std::sin(t * M_PI);
                cairo_line_to(cr, x - 2.5 * s, ytip + (i % 2 ? 3 * s : -2 * s));
                cairo_line_to(cr, x + 0.5 * s, hy - r * 0.55 + (i % 2 ? 1 * s : 3 * s));
            }
            cairo_line_to(cr, hx + r, hy - 2 * s);
            // Returns along the forehead to the starting point, which closes the shape above the
            // eyes.
            cairo_curve_to(cr, hx + r * 0.6, hy - r * 0.9, hx - r * 0.6, hy - r * 0.9, hx - r, hy - 2 * s);
            setSource(cr, look.hair);
            fillOutline(cr, kInk, 1.4 * s);
            break;
        case Hero::Capa:
            cairo_move_to(cr, hx - r + 1 * s, hy - 3 * s);
            cairo_curve_to(cr, hx - r, hy - r - 4 * s, hx + r, hy - r - 6 * s, hx + r - 1 * s, hy - 3 * s);
            cairo_curve_to(cr, hx + 8 * s, hy - 10 * s, hx - 2 * s, hy - 7 * s, hx - r + 1 * s, hy - 3 * s);
            setSource(cr, look.hair);
            fillOutline(cr, kInk, 1.4 * s);
            // Cowlick.
            cairo_move_to(cr, hx + 1 * s, hy - r - 2 * s);
            cairo_curve_to(cr, hx + 3 * s, hy - r - 10 * s, hx + 10 * s, hy - r - 8 * s, hx + 9 * s,
                           hy - r - 4 * s);
            // One path is stroked twice, first 4.2 wide in ink and then 2.4 wide in the hair
            // colour. That leaves an ink border of 0.9 on either side of an open line, which a
            // fill could not give.
            setSource(cr, kInk);
            cairo_set_line_width(cr, 4.2 * s);
            cairo_stroke_preserve(cr);
            setSource(cr, look.hair);
            cairo_set_line_width(cr, 2.4 * s);
            cairo_stroke(cr);
            // Goggles on the forehead.
            roundedRect(cr, hx - 14 * s, hy - 13 * s, 28 * s, 4 * s, 2 * s);
            setSource(cr, rgb(0x4A3B6B));
            cairo_fill(cr);
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, hx + side * 6 * s, hy - 11 * s, 5 * s, 4 * s);
                setLinear(cr, 0, hy - 15 * s, 0, hy - 7 * s, {{0, rgb(0xBDF3FF)}, {1, rgb(0x3BA6E0)}});
                fillOutline(cr, kInk, 1.3 * s);
            }
            break;
        // The crest is already painted behind the face, so nothing goes over it.
        case Hero::Wing:
            break;
    }

    // Face features.
    const double eyeY = hy + (hero == Hero::Capa ? 1.5 * s : 0.5 * s);
    drawEye(cr, hx - 6.5 * s, eyeY, pose.eyes, s);
    drawEye(cr, hx + 6.5 * s, eyeY, pose.eyes, s);
    for (int side = -1; side <= 1; side += 2) {
        // The blush is partly transparent so that it takes on the tone of the skin below it.
        ellipse(cr, hx + side * 11 * s, hy + 7 * s, 3.2 * s, 2 * s);
        setSource(cr, rgb(0xFF7A8A, 0.45));
        cairo_fill(cr);
    }
    if (hero == Hero::Wing) {
        cairo_move_to(cr, hx - 3.5 * s, hy + 5.5 * s);
        cairo_line_to(cr, hx + 3.5 * s, hy + 5.5 * s);
        // The beak's tip drops from 10 to 12 units for any mouth other than a smile, which stands
        // in for an open beak.
        cairo_line_to(cr, hx, hy + (pose.mouth == Mouth::Smile ? 10 : 12) * s);
        cairo_close_path(cr);
        setLinear(cr, 0, hy + 5 * s, 0, hy + 12 * s, {{0, rgb(0xFFD166)}, {1, look.accent}});
        fillOutline(cr, kInk, 1.3 * s);
    } else {
        drawMouth(cr, hx, hy + 9.5 * s, pose.mouth, s);
        // Fangs hang from the line of the smile, so they are left out for the other mouth shapes.
        if (hero == Hero::Oni && pose.mouth == Mouth::Smile) {
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, hx + side * 2.6 * s, hy + 9.6 * s);
                cairo_line_to(cr, hx + side * 1.2 * s, hy + 12.6 * s);
                cairo_line_to(cr, hx + side * 0.2 * s, hy + 10.0 * s);
                cairo_close_path(cr);
                setSource(cr, rgb(0xFFFFFF));
                fillOutline(cr, kInk, 0.8 * s);
            }
        }
    }
}

// Places the knee and foot from the hip; side is -1 for the left leg and 1 for the right. At scale
// 1 a straight leg puts the foot 24 below the hip. With lift 1 the foot is only 11 below and 3
// further out, and the knee comes up to 6 below and bends outward.
void drawLeg(cairo_t* cr, const Look& look, Hero hero, double hipX, double hipY, double side, double lift,
             double spread, double s) {
    const double len = 24 * s;
    double footX = hipX + spread * s + side * lift * 3 * s;
    double footY = hipY + len - lift * 13 * s;
    double kneeX = (hipX + footX) / 2 + side * lift * 6 * s;
    double kneeY = hipY + len * 0.5 - lift * 6 * s;
    double width = (hero == Hero::Wing ? 4.0 : 9.0) * s;
    // The limb stops 3 units above the foot point, where the boot or the toes drawn afterwards
    // take over.
    limb(cr, {{hipX, hipY}, {kneeX, kneeY}, {footX, footY - 3 * s}}, width, look.legs, kInk, 1.5 * s);
    if (hero == Hero::Oni) {
        // Tiger stripes on the shorts' legs.
        cairo_save(cr);
        cairo_set_line_width(cr, 1.6 * s);
        setSource(cr, rgb(0x3A2A1A));
        for (int i = 0; i < 2; ++i) {
            double t = 0.25 + i * 0.3;
            // The factors 2 and 0.5 cancel out, so the stripes sit at 25 and 55 percent of the way
            // from hip to knee and follow the thigh as it lifts.
            double x = hipX + (kneeX - hipX) * t * 2 * 0.5, y = hipY + (kneeY - hipY) * t * 2 * 0.5;
            cairo_move_to(cr, x - 3.5 * s, y - 1 * s);
            cairo_line_to(cr, x + 3.5 * s, y + 1 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Boot or foot.
    if (hero == Hero::Wing) {
        cairo_save(cr);
        setSource(cr, look.boots);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.4 * s);
        // Three toes spread from one point, as a bird's foot.
        for (int t = -1; t <= 1; ++t) {
            cairo_move_to(cr, footX, footY - 3 * s);
            cairo_line_to(cr, footX + t * 4.5 * s, footY + 0.5 * s);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        // The boot is shifted outward so the toes point away from the body. Its lowest point is 3
        // units below the foot point, which brings it exactly to the figure's feet line: 15 for
        // the hip + 24 + 3 = 42.
        ellipse(cr, footX + side * 2 * s, footY - 1.5 * s, 7 * s, 4.5 * s);
        setLinear(cr, 0, footY - 6 * s, 0, footY + 3 * s, {{0, lighten(look.boots, 0.25)}, {1, look.boots}});
        fillOutline(cr, kInk, 1.5 * s);
    }
}

// The angle is measured from hanging straight down and raised outward: 0 puts the hand 17 units
// below the shoulder, a quarter turn puts it 17 units to the side.
void drawArm(cairo_t* cr, const Look& look, Hero hero, double shX, double shY, double side, double angle,
             double flutter, double s) {
    const double len = 17 * s;
    // The elbow lies half an arm's length out but uses only 0.6 of the angle, so it lags behind
    // the hand and the arm bends in a soft curve.
    double ex = shX + side * std::sin(angle * 0.6) * len * 0.5, ey = shY + std::cos(angle * 0.6) * len * 0.5;
    double hxp = shX + side * std::sin(angle) * len, hyp = shY + std::cos(angle) * len;
    if (hero == Hero::Wing) {
        // A wing instead of an arm: a fan of feathers from the shoulder.
        cairo_save(cr);
        cairo_translate(cr, shX, shY);
        // Mirrors the whole wing for the left side, so the rotations below are written for the
        // right wing only.
        cairo_scale(cr, side, 1);
        // An angle of 0.3, the resting arm, leaves the wing unturned. Larger angles turn it by a
        // negative amount, which swings a hanging feather outward and up.
        cairo_rotate(cr, -(angle - 0.3) - 0.2 * std::sin(flutter * 6.28));
        // Counts down so that the outermost feather, i = 0, is painted last and lies on top of the
        // others.
        for (int i = 2; i >= 0; --i) {
            cairo_save(cr);
            cairo_rotate(cr, -0.35 + i * 0.3);
            ellipse(cr, 2 * s, 11 * s, 5 * s, 12 * s);
            setLinear(cr, 0, 0, 0, 24 * s, {{0, look.body}, {0.6, lighten(look.trim, 0.55)}, {1, look.trim}});
            fillOutline(cr, kInk, 1.4 * s);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        return;
    }
    // Oni has bare arms, so the sleeve takes the skin colour; the glove below does the same and
    // becomes a hand.
    Color sleeve = (hero == Hero::Oni) ? look.skin : look.body;
    limb(cr, {{shX, shY}, {ex, ey}, {hxp, hyp}}, 7.5 * s, sleeve, kInk, 1.5 * s);
    if (hero == Hero::Velt) {
        ellipse(cr, hxp, hyp, 4.6 * s, 4.6 * s);
        setSource(cr, look.trim);
        fillOutline(cr, kInk, 1.2 * s);
    }
    // The hand sits 2 units beyond the end of the limb in the arm's own direction, so it stays in
    // line at any angle and leaves Velt's fur cuff partly visible.
    ellipse(cr, hxp + side * std::sin(angle) * 2 * s, hyp + std::cos(angle) * 2 * s, 4.2 * s, 4.2 * s);
    Color glove = hero == Hero::Capa ? look.trim : (hero == Hero::Oni ? look.skin : rgb(0xFFC93C));
    setSource(cr, glove);
    fillOutline(cr, kInk, 1.4 * s);
}

void drawTorso(cairo_t* cr, Hero hero, const Look& look, double cx, double top, double bottom, double s) {
    const double w = 30 * s;
    roundedRect(cr, cx - w / 2, top, w, bottom - top, 11 * s);
    // The gradient runs from left to right only, in keeping with the light from the left on the
    // face.
    setLinear(cr, cx - w / 2, 0, cx + w / 2, 0,
              {{0, lighten(look.body, 0.2)}, {0.6, look.body}, {1, look.bodyShade}});
    fillOutline(cr, kInk, 1.8 * s);
    switch (hero) {
        case Hero::Velt:
            // Zip and scarf.
            cairo_save(cr);
            setSource(cr, look.bodyShade);
            cairo_set_line_width(cr, 1.5 * s);
            cairo_move_to(cr, cx, top + 6 * s);
            cairo_line_to(cr, cx, bottom - 2 * s);
            cairo_stroke(cr);
            cairo_restore(cr);
            // The scarf is painted over the zip and the collar; its loose end follows and overlaps
            // the band.
            roundedRect(cr, cx - 14 * s, top - 1 * s, 28 * s, 7 * s, 3.5 * s);
            setSource(cr, look.accent);
            fillOutline(cr, kInk, 1.4 * s);
            roundedRect(cr, cx + 4 * s, top + 3 * s, 6 * s, 13 * s, 3 * s);
            setSource(cr, darken(look.accent, 0.08));
            fillOutline(cr, kInk, 1.2 * s);
            break;
        case Hero::Oni: {
            // Tiger-striped shorts on the lower half.
            double mid = top + (bottom - top) * 0.55;
            cairo_save(cr);
            // The body's outline is laid down again as a clip, so the plain rectangle of the
            // shorts gets the rounded lower corners.
            roundedRect(cr, cx - w / 2, top, w, bottom - top, 11 * s);
            cairo_clip(cr);
            cairo_rectangle(cr, cx - w / 2, mid, w, bottom - mid);
            setSource(cr, look.legs);
            cairo_fill(cr);
            setSource(cr, rgb(0x3A2A1A));
            cairo_set_line_width(cr, 1.8 * s);
            for (int i = 0; i < 4; ++i) {
                double x = cx - w / 2 + 5 * s + i * 7 * s;
                cairo_move_to(cr, x, mid + 1 * s);
                cairo_line_to(cr, x + 2 * s, mid + 5 * s);
                cairo_line_to(cr, x - 1 * s, mid + 9 * s);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // The shorts have covered the inner half of the body's outline, so it is stroked once
            // more, after the restore has lifted the clip.
            roundedRect(cr, cx - w / 2, top, w, bottom - top, 11 * s);
            setSource(cr, kInk);
            cairo_set_line_width(cr, 1.8 * s);
            cairo_stroke(cr);
            // Belly button tuft.
            ellipse(cr, cx, top + 8 * s, 5 * s, 4 * s);
            setSource(cr, lighten(look.skin, 0.35));
            cairo_fill(cr);
            break;
        }
        case Hero::Capa:
            roundedRect(cr, cx - w / 2 + 0.5 * s, bottom - 10 * s, w - 1 * s, 4.5 * s, 1.5 * s);
            setSource(cr, look.trim);
            fillOutline(cr, kInk, 1.2 * s);
            roundedRect(cr, cx - 3.5 * s, bottom - 11 * s, 7 * s, 6.5 * s, 1.5 * s);
            setSource(cr, rgb(0xFFF2B3));
            fillOutline(cr, kInk, 1.2 * s);
            // Cape clasp.
            ellipse(cr, cx, top + 3 * s, 3.5 * s, 3.5 * s);
            setSource(cr, look.trim);
            fillOutline(cr, kInk, 1.2 * s);
            break;
        case Hero::Wing:
            // Chest feathers and a little scarf.
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                setSource(cr, rgb(0xC9D8E8));
                cairo_set_line_width(cr, 1.3 * s);
                // Each arc runs along the lower side of a circle and stops just short of the ends,
                // like a small feather edge. The middle one hangs 4 units lower.
                cairo_arc(cr, cx - 5 * s + i * 5 * s, top + 12 * s + (i % 2) * 4 * s, 2.6 * s, 0.1,
                          M_PI - 0.1);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            roundedRect(cr, cx - 13 * s, top - 1 * s, 26 * s, 6 * s, 3 * s);
            setSource(cr, look.trim);
            fillOutline(cr, kInk, 1.3 * s);
            break;
    }
}

void drawCape(cairo_t* cr, const Look& look, double cx, double top, double flutter, double s) {
    // Sways by up to 4 units either way. Flutter 0 and 1 both give no sway and 0.25 gives the full
    // 4, so the run cycle closes smoothly.
    double wave = std::sin(flutter * 2 * M_PI) * 4 * s;
    cairo_move_to(cr, cx - 11 * s, top + 2 * s);
    cairo_curve_to(cr, cx - 20 * s, top + 14 * s, cx - 24 * s + wave, top + 30 * s, cx - 27 * s + wave,
                   top + 42 * s);
    // The two control points of the hem move in opposite directions, so the hem ripples instead of
    // rising and falling as a whole.
    cairo_curve_to(cr, cx - 14 * s, top + 38 * s - wave, cx + 6 * s, top + 44 * s + wave, cx + 22 * s - wave,
                   top + 38 * s);
    cairo_curve_to(cr, cx + 20 * s, top + 26 * s, cx + 16 * s, top + 12 * s, cx + 11 * s, top + 2 * s);
    cairo_close_path(cr);
    setLinear(cr, 0, top, 0, top + 44 * s, {{0, look.accent}, {1, darken(look.accent, 0.35)}});
    fillOutline(cr, kInk, 1.8 * s);
}

// The whole figure with its feet at (cx, feetY) and a body scale s.
void drawFigure(cairo_t* cr, Hero hero, const Pose& pose, double cx, double feetY, double s) {
    // Parts are painted in the order cape, legs, torso, arms, head, and each covers the joints of
    // the one before it. Changing the order would show hips and shoulders through the body.
    const Look look = lookOf(hero);
    cairo_save(cr);
    const double pivotY = feetY - 42 * s;
    // Rotation is about the body's middle, 42 units above the feet, so a somersault spins in place
    // instead of swinging around the feet.
    cairo_translate(cr, cx, pivotY + pose.bob * s);
    cairo_rotate(cr, pose.rotation);
    // These three calls scale about the feet: y = 42 maps to itself, while with a stretch of 1.05
    // the middle at y = 0 moves to -2.1. Stretching therefore does not lift the figure off the
    // ground.
    cairo_translate(cr, 0, 42 * s);
    cairo_scale(cr, 1, pose.stretch);
    cairo_translate(cr, 0, -42 * s);
    // Local frame: feet at y = 42 s, origin at the body's middle.
    const double hipY = 42 * s - 25 * s;
    // At scale 1 the hips are at 17, the torso's top at -7 and the head's centre at -22, which is
    // 64 above the feet. The portrait relies on that 64.
    const double torsoTop = hipY - 24 * s;
    const double headY = torsoTop - 15 * s;
    if (hero == Hero::Capa) drawCape(cr, look, 0, torsoTop, pose.flutter, s);
    drawLeg(cr, look, hero, -7 * s, hipY - 2 * s, -1, pose.liftL, pose.spreadL, s);
    drawLeg(cr, look, hero, 7 * s, hipY - 2 * s, 1, pose.liftR, pose.spreadR, s);
    drawTorso(cr, hero, look, 0, torsoTop, hipY + 3 * s, s);
    drawArm(cr, look, hero, -12 * s, torsoTop + 6 * s, -1, pose.armL, pose.flutter, s);
    // Half a turn of extra flutter makes the right wing sway against the left one. Arms other than
    // wings ignore it.
    drawArm(cr, look, hero, 12 * s, torsoTop + 6 * s, 1, pose.armR, pose.flutter + 0.5, s);
    drawHead(cr, hero, look, 0, headY, pose, s);
    cairo_restore(cr);
}

}  // namespace

const char* heroName(Hero hero) {
    switch (hero) {
        case Hero::Velt:
            return "velt";
        case Hero::Oni:
            return "oni";
        case Hero::Capa:
            return "capa";
        case Hero::Wing:
            return "wing";
    }
    return "";
}

// Half of the 90 px box is 45, so 44 leaves one pixel below the line on which the feet stand.
void drawHero(cairo_t* cr, int w, int h, Hero hero, const std::string& motion, int frame) {
    // The picture is centred on the 50 x 90 actor box, so the feet stand on the box's bottom edge.
    drawHeroAt(cr, w, h, hero, motion, frame, w / 2.0, h / 2.0 + 44, 1.0);
}

void drawHeroAt(cairo_t* cr, int sw, int sh, Hero hero, const std::string& motion, int frame, double cx,
                double feetY, double scale) {
    Pose pose = poseFor(motion, frame);
    // The figure goes to the context handed to the lambda, not to cr, so the helper can make the
    // shadow from it. Adding 0.5 before the cast rounds the scale to the nearest whole number, 1.5
    // to 2 for example.
    withShadow(cr, sw, sh, 0, 1.5 * scale, static_cast<int>(scale + 0.5), rgb(0x0B1530, 0.35),
               [&](cairo_t* c) { drawFigure(c, hero, pose, cx, feetY, scale); });
}

// Layers from back to front: the badge's disc, the figure clipped to it, the rim, and for a
// character that is not owned a padlock on top.
void drawHeroPortrait(cairo_t* cr, int w, int h, Hero hero, bool owned) {
    // Head-and-shoulders inside a round badge; the not-owned picture is a locked silhouette.
    const double cx = w / 2.0, cy = h / 2.0, r = w * 0.44;
    const Look look = lookOf(hero);
    ellipse(cr, cx, cy, r, r);
    if (owned)
        setRadial(cr, cx, cy - r * 0.3, r * 0.1, r * 1.1,
                  {{0, lighten(hero == Hero::Wing ? look.trim : look.accent, 0.7)},
                   {1, hero == Hero::Wing ? look.trim : lighten(look.body, 0.25)}});
    else
        setRadial(cr, cx, cy - r * 0.3, r * 0.1, r * 1.1, {{0, rgb(0x9AA6B8)}, {1, rgb(0x5E6B80)}});
    cairo_fill(cr);
    // Saved so that the round clip, which cuts the figure off at the shoulders, can be lifted
    // again before the rim is drawn.
    cairo_save(cr);
    ellipse(cr, cx, cy, r, r);
    cairo_clip(cr);
    Pose pose;
    pose.eyes = Eyes::Happy;
    pose.armL = pose.armR = 0.5;
    // Head and shoulders: the head's centre a little above the badge's centre.
    const double scale = w / 60.0, feetY = cy - 0.1 * r + 64 * scale;
    // The head's centre lies 64 units above the feet, so the 64 * scale in feetY cancels out and
    // leaves the head at 0.1 r above the badge's centre. For a width of 60 the scale is 1 and r is
    // 26.4, so that is 2.64 px.
    if (owned) {
        drawFigure(cr, hero, pose, cx, feetY, scale);
    } else {
        // The figure is drawn into a group off the picture and only its coverage is used: one flat
        // dark colour is painted through it, which gives a silhouette that follows any change to
        // the figure.
        cairo_push_group(cr);
        drawFigure(cr, hero, pose, cx, feetY, scale);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        setSource(cr, rgb(0x2C3447, 0.9));
        cairo_mask(cr, shape);
        // Popping the group hands the pattern to the caller, so it has to be released here.
        cairo_pattern_destroy(shape);
    }
    cairo_restore(cr);
    // Drawn after the clip is gone; inside it the outer half of the 3.5 px rim would be cut away.
    ellipse(cr, cx, cy, r, r);
    setSource(cr, owned ? rgb(0xFFFFFF) : rgb(0xC9D2DE));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    if (!owned) {
        // Padlock.
        double lx = cx, ly = cy + r * 0.25, lw = w * 0.26;
        cairo_save(cr);
        cairo_set_line_width(cr, lw * 0.16);
        setSource(cr, rgb(0xE8EDF5));
        // Half a circle over the top, from left to right, forms the shackle. Its ends meet the top
        // edge of the lock's body, which is painted next and covers them.
        cairo_arc(cr, lx, ly - lw * 0.2, lw * 0.3, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        cairo_restore(cr);
        roundedRect(cr, lx - lw / 2, ly - lw * 0.2, lw, lw * 0.75, lw * 0.15);
        setLinear(cr, 0, ly - lw * 0.2, 0, ly + lw * 0.55, {{0, rgb(0xFFD75E)}, {1, rgb(0xE29A1C)}});
        fillOutline(cr, kInk, 1.8);
        ellipse(cr, lx, ly + lw * 0.12, lw * 0.09, lw * 0.11);
        setSource(cr, kInk);
        cairo_fill(cr);
    }
}

// The phase moves a quarter turn per frame, so its sine is 0, 1, 0, -1 over four frames: both feet
// down, right foot up, both down, left foot up.
void drawWalker(cairo_t* cr, int w, int h, int frame) {
    // A horned snow beast pacing on two stubby legs, its feet on the bottom of the 50 x 55 box.
    const double cx = w / 2.0, feet = h / 2.0 + 27.5;
    const double phase = (frame - 1) * M_PI / 2;
    // The absolute value lifts the body by 2.5 px on both steps, in frames 2 and 4.
    const double bob = std::fabs(std::sin(phase)) * -2.5;
    withShadow(cr, w, h, 0, 1.5, 1, rgb(0x0B1530, 0.35), [&](cairo_t* c) {
        for (int side = -1; side <= 1; side += 2) {
            // The sign of side picks the foot, and the maximum keeps the other one on the ground.
            // In frame 2 the right foot is 6 px up and the left one is at 0.
            double lift = std::max(0.0, std::sin(phase) * side) * 6;
            roundedRect(c, cx + side * 10 - 6, feet - 14 - lift, 12, 14, 5);
            setSource(c, rgb(0x4B3577));
            fillOutline(c, kInk, 1.6);
        }
        double by = feet - 30 + bob;
        // Horns.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(c, cx + side * 10, by - 18);
            cairo_curve_to(c, cx + side * 16, by - 28, cx + side * 22, by - 26, cx + side * 24, by - 30);
            cairo_curve_to(c, cx + side * 23, by - 20, cx + side * 20, by - 15, cx + side * 16, by - 12);
            cairo_close_path(c);
            setLinear(c, 0, by - 30, 0, by - 12, {{0, rgb(0xFFF6D8)}, {1, rgb(0xD9C39A)}});
            fillOutline(c, kInk, 1.5);
        }
        // The body reaches down to 9 px above the feet line and the legs start at 14, so it hides
        // the tops of the legs and the roots of the horns painted before it.
        ellipse(c, cx, by, 23, 21);
        setRadial(c, cx - 7, by - 9, 3, 30, {{0, rgb(0xB39DEB)}, {0.6, rgb(0x7C5CC4)}, {1, rgb(0x54388F)}});
        fillOutline(c, kInk, 2);
        // Fur tufts.
        for (int i = 0; i < 5; ++i) {
            // Spreads five tufts over the upper edge from 0.15 to 0.85 pi. They sit just inside
            // the body's radii of 23 and 21, so each one is rooted in the fur.
            double a = M_PI * (0.15 + i * 0.175);
            double x = cx - std::cos(a) * 22, y = by - std::sin(a) * 20;
            star(c, x, y, 4, 2, 3, -a);
            setSource(c, rgb(0x9A80DA));
            cairo_fill(c);
        }
        ellipse(c, cx, by + 6, 14, 11);
        setSource(c, rgb(0xE3D8FA));
        cairo_fill(c);
        // Angry brows and eyes.
        for (int side = -1; side <= 1; side += 2) {
            ellipse(c, cx + side * 8, by - 4, 5, 5.5);
            setSource(c, rgb(0xFFFFFF));
            fillOutline(c, kInk, 1.2);
            // The pupils shift one pixel to the left in odd frames, which makes the gaze wander as
            // the beast walks.
            ellipse(c, cx + side * 7 - (frame % 2 ? 1 : 0), by - 3, 2.4, 2.8);
            setSource(c, rgb(0xD7263D));
            cairo_fill(c);
            cairo_move_to(c, cx + side * 3, by - 9);
            cairo_line_to(c, cx + side * 13, by - 12);
            setSource(c, kInk);
            cairo_set_line_width(c, 2.4);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
        }
        // Grin with fangs.
        cairo_move_to(c, cx - 7, by + 5);
        cairo_curve_to(c, cx - 3, by + 9, cx + 3, by + 9, cx + 7, by + 5);
        setSource(c, kInk);
        cairo_set_line_width(c, 1.8);
        cairo_stroke(c);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(c, cx + side * 4.5, by + 6.8);
            cairo_line_to(c, cx + side * 3, by + 10.5);
            cairo_line_to(c, cx + side * 1.8, by + 7.6);
            cairo_close_path(c);
            setSource(c, rgb(0xFFFFFF));
            fillOutline(c, kInk, 0.8);
        }
    });
}

// The base line stays fixed and only height and width change, so the drop seems to wobble on the
// ground instead of hopping.
void drawSlime(cairo_t* cr, int w, int h, int frame) {
    // A wobbling jelly drop resting on the bottom of the 60 x 25 box.
    const double cx = w / 2.0, base = h / 2.0 + 12.5;
    static const double squash[4] = {1.0, 0.86, 1.0, 1.12};
    // The width is the inverse root of the height, which keeps the volume of a round body
    // constant. In frame 2 the height is 24 * 0.86 = 20.6 and the half width 30.2; in frame 4 they
    // are 26.9 and 26.5.
    const double sy = squash[(frame - 1) % 4], sx = 1.0 / std::sqrt(sy);
    const double rw = 28 * sx, rh = 24 * sy;
    withShadow(cr, w, h, 0, 1, 1, rgb(0x0B1530, 0.3), [&](cairo_t* c) {
        cairo_move_to(c, cx - rw, base);
        cairo_curve_to(c, cx - rw, base - rh * 0.7, cx - rw * 0.35, base - rh * 1.05, cx, base - rh);
        cairo_curve_to(c, cx + rw * 0.35, base - rh * 1.05, cx + rw, base - rh * 0.7, cx + rw, base);
        cairo_close_path(c);
        setLinear(c, 0, base - rh, 0, base, {{0, rgb(0x9BF6C8)}, {0.5, rgb(0x34D399)}, {1, rgb(0x13946A)}});
        fillOutline(c, kInk, 2);
        // The glint and the face are placed as fractions of the current size, so they ride along
        // with the squash.
        ellipse(c, cx - rw * 0.42, base - rh * 0.72, 5, 3);
        setSource(c, rgb(0xFFFFFF, 0.85));
        cairo_fill(c);
        for (int side = -1; side <= 1; side += 2) {
            ellipse(c, cx + side * 8, base - rh * 0.45, 3, 4 * sy);
            setSource(c, kInk);
            cairo_fill(c);
            ellipse(c, cx + side * 8 + 1, base - rh * 0.45 - 1.5, 1, 1);
            setSource(c, rgb(0xFFFFFF));
            cairo_fill(c);
        }
        cairo_arc(c, cx, base - rh * 0.3, 3, 0.15 * M_PI, 0.85 * M_PI);
        setSource(c, kInk);
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
    });
}

// Rim and arcs turn with the frame while the eyes stay still, so the orb spins behind a steady
// face.
void drawEnergyBall(cairo_t* cr, int w, int h, int frame) {
    // A crackling plasma orb: a hot core, a spiky rim and arcs that turn from frame to frame.
    const double cx = w / 2.0, cy = h / 2.0, r = 21;
    const double turn = (frame - 1) * M_PI / 8;
    withGlow(cr, w, h, 5, rgb(0xFF4FD8), 2.0, [&](cairo_t* c) {
        star(c, cx, cy, r + 5, r - 1, 12, turn);
        setSource(c, rgb(0x9B2FE0));
        fillOutline(c, kInk, 1.6);
        ellipse(c, cx, cy, r - 2, r - 2);
        setRadial(c, cx - 4, cy - 5, 1, r,
                  {{0, rgb(0xFFFFFF)}, {0.35, rgb(0xFFC6F5)}, {0.75, rgb(0xF43FD1)}, {1, rgb(0xA21CAF)}});
        cairo_fill(c);
        // The seed depends on the frame, so the arcs crackle differently from picture to picture,
        // yet a given frame comes out the same each time.
        Rng rng(100 + frame);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            // Three arcs 120 degrees apart. They turn by 45 degrees a frame, twice as fast as the
            // rim.
            double a = turn * 2 + i * 2 * M_PI / 3;
            cairo_move_to(c, cx + std::cos(a) * 4, cy + std::sin(a) * 4);
            for (int k = 1; k <= 4; ++k) {
                // Each arc runs outward in steps of 4.5 px from 4 to 22, just past the core's edge
                // at 19. The jitter of about 20 degrees either way is taken from the arc's base
                // angle, not from the last point, so an arc cannot drift away.
                double rr = 4 + k * 4.5, aa = a + rng.range(-0.35, 0.35);
                cairo_line_to(c, cx + std::cos(aa) * rr, cy + std::sin(aa) * rr);
            }
            setSource(c, rgb(0xFFFFFF, 0.9));
            cairo_set_line_width(c, 1.8);
            cairo_stroke(c);
        }
        // Mean little eyes.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(c, cx + side * 3, cy - 1);
            cairo_line_to(c, cx + side * 10, cy - 4);
            cairo_line_to(c, cx + side * 8, cy + 3);
            cairo_close_path(c);
            setSource(c, rgb(0x3B0A57));
            cairo_fill(c);
        }
    });
}

// Time t goes from 0 to 1 over frames 1 to 4, and the flash grows from a radius of 14 to 40 while
// its colours fade.
void drawBurst(cairo_t* cr, int w, int h, int frame) {
    // Monster death burst: a flash that swells and breaks into sparks over four frames.
    const double cx = w / 2.0, cy = h / 2.0;
    const double t = (frame - 1) / 3.0;
    const double r = 14 + 26 * t;
    // The seed is the same for all frames, so spark i keeps its angle and its extra distance and
    // flies straight outward. Adding or reordering random draws between sparks would have to be
    // the same in each frame to keep that.
    Rng rng(7);
    withGlow(cr, w, h, 4, rgb(0xFFE066), 1.0, [&](cairo_t* c) {
        star(c, cx, cy, r, r * 0.55, 8, t * 0.5);
        setRadial(c, cx, cy, 0, r,
                  {{0, rgb(0xFFFFFF, 1 - 0.5 * t)},
                   {0.5, rgb(0xFFF3A0, 1 - 0.6 * t)},
                   {1, rgb(0xFF8A3D, 0.9 - 0.7 * t)}});
        cairo_fill(c);
        cairo_arc(c, cx, cy, r * 0.9, 0, 2 * M_PI);
        // The ring fades out completely by the last frame, while it thins from 3 px to 1.
        setSource(c, rgb(0xFFFFFF, 0.8 * (1 - t)));
        cairo_set_line_width(c, 3 - 2 * t);
        cairo_stroke(c);
        for (int i = 0; i < 10; ++i) {
            double a = i * 2 * M_PI / 10 + rng.range(-0.2, 0.2);
            // Sparks start near the flash's edge, at 0.9 of its radius, and end at 1.4 of it, so
            // they leave the flash behind: 12.6 px in frame 1 and 56 px in frame 4, plus up to 6.
            double d = r * (0.9 + 0.5 * t) + rng.range(0, 6);
            star(c, cx + std::cos(a) * d, cy + std::sin(a) * d, 4.5 - 2 * t, 1.6, 4, a);
            setSource(c, i % 2 ? rgb(0xFFFFFF, 1 - 0.6 * t) : rgb(0xFFD23F, 1 - 0.6 * t));
            cairo_fill(c);
        }
    });
}

}  // namespace assetgen
