# The reading view in a real terminal: the chapter over the whole window in
# the terminal's own colours, the other version beside it, a resize, and the
# way back to the browse, whose colours and verse come back.

lv_write_john3() {
    local first=() second=() v
    for v in $(seq 1 20); do
        if [ "$v" == 16 ]; then
            first+=("3.16    Car Dieu a tant aimé le monde qu'il a donné son Fils unique, afin que quiconque croit en lui ne périsse point.")
        else
            first+=("3.$v    Premier 3.$v.")
        fi
        second+=("3.$v    Second 3.$v.")
    done
    lv_write_book s-jn.txt "${first[@]}"
    lv_write_book d-jn.txt "${second[@]}"
}

test_reading_view_takes_the_window_and_gives_the_browse_back() {
    lv_write_john3
    lv_start --size 120x40
    lv_wait_text "Voulez-vous que votre texte"
    lv_press o Space s
    lv_wait_text "Quel mode de recherche"
    lv_press r
    lv_wait_text " -->"
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_text "Pressez la barre d'espacement"
    # A key on its own, not one typed in a row with the reference.
    sleep 0.7
    lv_press l
    # One version: a measure of 100 columns, centred in 120.
    lv_wait_row 1 "          Jean 3$(printf '%77s' '')Quervalin Mirotte"
    lv_expect_eq "$(lv_row 2)" "           1 Premier 3.1." "le premier verset"
    lv_expect_eq "$(lv_cell 1 11)" "J|d|d|bold" "le titre, aux couleurs du terminal"
    lv_expect_eq "$(lv_cell 2 14)" "P|d|d|-" "le texte, aux couleurs du terminal"
    lv_expect_eq "$(lv_cell 17 11)" "1|d|d|reverse" "le numéro du verset ouvert"
    lv_expect_eq "$(lv_cell 17 14)" "C|d|d|bold" "le texte du verset ouvert"
    lv_expect_eq "$(lv_cursor | cut -d' ' -f3)" 0 "le curseur caché"
    # Two versions side by side, then one under the other in 80 columns.
    lv_press c
    lv_wait_text "Second 3.1."
    lv_expect_match "$(lv_row 2)" "^ 1 Premier 3\.1\. +Second 3\.1\.$" "les deux versions, verset par verset"
    lv_resize 80 25
    lv_wait_row 3 " d Second 3.1."
    lv_expect_eq "$(lv_row 2)" " 1 Premier 3.1." "la première version"
    lv_press c
    lv_wait_row 3 " 2 Premier 3.2."
    # Back: the browse as it was, in its colours; the space bar goes on from 3.16.
    lv_press q
    lv_wait_text "Pressez la barre d'espacement"
    lv_expect_eq "$(lv_cell 8 2)" "J|$(lv_dos_colour 8)|$(lv_dos_colour 3)|-" "le verset, aux couleurs du programme"
    lv_press Space
    lv_wait_text "-JN 3.17    Premier 3.17."
}
