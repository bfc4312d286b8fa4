/* The modules built: TrueType fonts (sfnt tables, the bytecode hinter), the auto-hinter that
   FreeType falls back on for a font without hints, and the anti-aliasing rasterizer. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
