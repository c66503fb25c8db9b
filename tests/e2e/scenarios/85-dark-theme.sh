# shellcheck shell=bash
# drivers: native
# desktop: openbox
# Under a dark desktop theme (GTK's Adwaita dark through Qt's platform theme) the start-up
# window stays black on yellow, as under Windows' dark mode, while the dialogs take the
# theme's dark face and light text.

export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
write_settings "$SETTINGS" 600000 60000 0

# pixels_where SHOT W H X Y EXPR : how many pixels of the area satisfy EXPR (of r, g, b in 0..1).
pixels_where() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -fx "($6) ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:
}

# painted SHOT X Y W H : the area holds something other than the colour of its first
# pixel (text drawn in whatever colour, which is what is checked next).
painted() { test "$(pixels_where "$1" "$4" "$5" "$2" "$3" "abs(r - p{0,0}.r) + abs(g - p{0,0}.g) + abs(b - p{0,0}.b) > 0.3")" -gt 20; }
# captured_painted X Y W H : a capture of the window shown, with the area (client
# coordinates) painted.
captured_painted() { capture && painted "$SHOT" $((SX + CLIENT_DX + $1)) $((SY + CLIENT_DY + $2)) "$3" "$4"; }

app_start
wait_shown "$TITLE" 20          # start-up window
wait_for 5 "the start-up window was not painted while on show" captured_painted 48 0 256 64
cx=$((SX + CLIENT_DX)) cy=$((SY + CLIENT_DY))
check "the start-up window stays yellow" test "$(client_pixel 1 1)" = "$YELLOW"
dark=$(pixels_where "$SHOT" 256 64 $((cx + 48)) "$cy" 'r < 0.3 && g < 0.3 && b < 0.3')
light=$(pixels_where "$SHOT" 256 64 $((cx + 48)) "$cy" 'b > 0.7')
check "パウザロ is drawn in black ($dark dark, $light light pixels)" test "$dark" -gt 300 -a "$light" -lt 20
dark=$(pixels_where "$SHOT" 321 23 $((cx + 16)) $((cy + 72)) 'r < 0.3 && g < 0.3 && b < 0.3')
check "Quellmark 2.0.0 is drawn in black ($dark dark pixels)" test "$dark" -gt 50
expect_labels "パウザロ" "Quellmark 2.0.0"
wait_hidden "$TITLE" 8

tray_menu 1                     # プロパティ
wait_shown "パウザロプロパティ" 5
wait_wm_settled "$WIN"
wait_for 5 "the dialog was not painted while on show" captured_painted 24 40 200 20
face=$(client_pixel 5 5)
check "the dialog's face is the theme's dark one (is $face)" \
    test "$(pixels_where "$SHOT" 1 1 $((SX + CLIENT_DX + 5)) $((SY + CLIENT_DY + 5)) 'r < 0.4 && g < 0.4 && b < 0.4')" -eq 1
light=$(pixels_where "$SHOT" 200 20 $((SX + CLIENT_DX + 24)) $((SY + CLIENT_DY + 40)) 'r > 0.7 && g > 0.7 && b > 0.7')
check "the dialog's label is drawn in the theme's light text ($light light pixels)" test "$light" -gt 50
