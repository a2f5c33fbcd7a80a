# The first screens as a real terminal shows them: glyphs, colours, keys.

LV_QUESTION="       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?"
LV_SORRY1="        Désolé! vous devez presser soit la touche (o) pour (oui),"
LV_SORRY2="    soit la touche (n) pour (non) ou soit la touche (q) pour quitter."

lv_repeat() {  # TEXT COUNT
    local out="" i
    for ((i = 0; i < $2; i++)); do out+=$1; done
    printf '%s' "$out"
}

# The welcome box rows that the plain and colour tests share; the box stands on
# rows 1-23 once the screen has scrolled by one row.
LV_BOX_TOP="╔$(lv_repeat ═ 78)╗"
LV_BOX_DECORATION="║$(lv_repeat ' ' 16)$(lv_repeat '*♥*' 15)$(lv_repeat ' ' 17)║"
LV_BOX_BOTTOM="╚$(lv_repeat ═ 78)╝"

lv_start_at_question() {
    lv_start "$@"
    lv_wait_row 7 "$LV_QUESTION"
}

lv_expect_no_colour_anywhere() {  # what
    lv_expect_eq "$(lv_cells | awk -F'\t' '$3 != "d" || $4 != "d" || $5 != "-"' | head -n 3)" "" "$1"
}

test_colour_question_is_drawn_in_the_terminals_own_colours() {
    lv_start_at_question
    local row
    for row in 1 2 3 4 5 6 8; do lv_expect_eq "$(lv_row $row)" "" "ligne $row"; done
    lv_expect_no_colour_anywhere "la question ne change pas les couleurs"
    lv_expect_eq "$(lv_cursor)" "8 1 1" "curseur visible sous la question"
}

test_typed_characters_without_a_key_of_their_own_are_dropped() {
    lv_start_at_question
    # The heart and the arrow have CP437 bytes in the control positions (3, 27):
    # typed, they must not act as Ctrl-C or Esc. The Chinese character has no
    # byte at all. Only é is a key here (a wrong one), and q then ends the
    # program, which leaves its last screen in view.
    lv_type "中♥←"
    lv_type "é"
    lv_press q
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    lv_wait_text "-- fin --"
    lv_expect_eq "$(lv_row 7)" "$LV_QUESTION" "question"
    lv_expect_eq "$(lv_row 9)" "$LV_SORRY1" "un seul bloc Désolé, ligne 1"
    lv_expect_eq "$(lv_row 10)" "$LV_SORRY2" "un seul bloc Désolé, ligne 2"
    lv_expect_eq "$(lv_row 11)" "-- fin --" "rien après le bloc"
}

test_welcome_box_in_plain_mode() {
    lv_start_at_question
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_expect_eq "$(lv_row 1)" "$LV_BOX_TOP" "haut de la boîte"
    lv_expect_eq "$(lv_row 3)" "║$(lv_repeat ' ' 32)BIENVENUE DANS$(lv_repeat ' ' 32)║" "ligne 3"
    lv_expect_eq "$(lv_row 15)" "╠$(lv_repeat ═ 78)╣" "séparation"
    lv_expect_eq "$(lv_row 16)" "$LV_BOX_DECORATION" "seconde décoration"
    lv_expect_eq "$(lv_row 23)" "$LV_BOX_BOTTOM" "bas de la boîte"
    lv_expect_no_colour_anywhere "sans couleurs, les couleurs du terminal restent"
    lv_expect_eq "$(lv_cursor)" "24 1 1" "curseur visible sous la boîte"
}

# The welcome screen's colours on a terminal of 16 colours, or of 8 where the
# bright ones are bold.
lv_expect_welcome_colours() {  # TERM
    lv_start --term "$1"
    lv_wait_row 7 "$LV_QUESTION"
    lv_press o
    lv_wait_row 16 "$LV_BOX_DECORATION"
    local cyan red white
    cyan=$(lv_dos_colour 3)
    red=$(lv_dos_colour 4)
    white="$(lv_dos_colour 15)|$cyan|-"
    [ "$1" == xterm ] && white="$(lv_dos_colour 7)|$cyan|bold"
    # Fifteen groups of three cells, every colour but the background's, in order;
    # the second row blinks.
    local steady="" blinking="" c colour bold
    for c in 0 1 2 4 5 6 7 8 9 10 11 12 13 14 15; do
        colour=$(lv_dos_colour $c)
        bold=""
        if [ "$1" == xterm ] && [ $c -ge 8 ]; then colour=$(lv_dos_colour $((c - 8))); bold=bold; fi
        steady+=" $(lv_repeat "$colour/$cyan/${bold:--} " 3)"
        blinking+=" $(lv_repeat "$colour/$cyan/blink${bold:+,$bold} " 3)"
    done
    lv_expect_eq "$(lv_row_colours 2 18 62)" "$(echo $steady)" "première décoration"
    lv_expect_eq "$(lv_row_colours 16 18 62)" "$(echo $blinking)" "seconde décoration, clignotante"
    lv_expect_eq "$(lv_cell 2 1)" "║|$white" "bord de la boîte"
    lv_expect_eq "$(lv_cell 3 34)" "B|$red|$cyan|-" "BIENVENUE DANS"
}

test_welcome_colours_on_16_colours() { lv_expect_welcome_colours xterm-256color; }

test_welcome_colours_on_8_colours() { lv_expect_welcome_colours xterm; }

# tmux cannot show cells that a terminal with back-colour erase (bce, as
# xterm-256color has) clears in a colour, so the border is looked at on a
# terminal without it, where every cell is written.
lv_expect_border() {  # ANSWER BORDER-COLOUR: the screen centred in a larger terminal
    lv_start --size 90x27 --term tmux-256color
    lv_wait_row 8 "     $LV_QUESTION"
    lv_press "$1"
    # Then resized: every cell is drawn again, the corners included.
    local size columns rows top left at
    for size in "90 27" "93 30"; do
        read -r columns rows <<<"$size"
        lv_resize "$columns" "$rows"
        top=$(((rows - 25) / 2))
        left=$(((columns - 80) / 2))
        lv_wait_row $((top + 2)) "$(lv_repeat ' ' $left)$LV_BOX_DECORATION"
        lv_expect_eq "$(lv_row $((top + 1)))" "$(lv_repeat ' ' $left)$LV_BOX_TOP" "boîte centrée en $size"
        for at in "1 1" "1 $columns" "$rows 1" "$rows $columns" "14 $left" "14 $((left + 81))"; do
            lv_expect_eq "$(lv_cell $at | cut -d'|' -f3)" "$2" "bordure en $at ($size)"
        done
        lv_expect_eq "$(lv_cursor)" "$((top + 24)) $((left + 1)) 1" "curseur ($size)"
    done
}

test_border_in_colour_mode_is_magenta() { lv_expect_border o "$(lv_dos_colour 5)"; }

test_border_in_plain_mode_is_the_terminals_own() { lv_expect_border n d; }

test_help_pages_flip_with_any_key_and_q_returns() {
    lv_start_at_question
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    local page1="║-Pour afficher le tableau d'aide suivant pressez une touche.                  ║"
    local page2="║ ...SUITE                                                                     ║"
    local page3="║ ...SUITE (3)                                                                 ║"
    lv_press a
    lv_wait_row 2 "$page1"
    lv_expect_eq "$(lv_row 1)" "$LV_BOX_TOP" "page 1, haut"
    lv_expect_eq "$(lv_row 6)" "║ Matthieu          =mt │Philémon    =phm│Josué        =jos│Ésaïe          =es ║" "page 1, ligne 6"
    lv_expect_eq "$(lv_row 23)" "╚═══════════════════════╧════════════════╧═════════════════╧═══════════════════╝" "page 1, bas"
    # Extended keys arrive whole: an arrow read as Esc [ A would leave the help.
    # Three pages, round and round.
    local key pages=("$page2" "$page3" "$page1") n=0
    for key in Space Up F12 Enter Left Right Down; do
        lv_press "$key"
        lv_wait_row 2 "${pages[n % 3]}"
        n=$((n + 1))
    done
    lv_expect_eq "$(lv_row 21)" "║-Pour lire le fichier d'études intégré dans *Lumavers*, pressez la touche (f).║" "page 2, ligne 21"
    lv_press q
    lv_wait_row 2 "$LV_BOX_DECORATION"
}

test_quit_screen_farewell_and_terminal_given_back() {
    lv_start_at_question
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_press Escape
    lv_wait_row 6 "                          Voulez-vous vraiment quitter?"
    lv_expect_eq "$(lv_row 7)" "                                 (o)ui  -  (n)on" "réponses"
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    lv_expect_terminal_given_back
    # The last words stay in view once the terminal is given back.
    lv_expect_eq "$(lv_row 8)" "                     Que la paix soit avec vous!  Au revoir." "adieu"
    lv_expect_eq "$(lv_row 9)" "-- fin --" "puis le shell"
}

test_esc_at_the_colour_question_ends_with_the_question_in_view() {
    lv_start_at_question
    lv_press Escape
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    lv_expect_terminal_given_back
    lv_expect_eq "$(lv_row 7)" "$LV_QUESTION" "la question reste"
    lv_expect_eq "$(lv_row 8)" "-- fin --" "puis le shell"
}

test_blinking_by_hand_where_the_terminal_cannot_blink() {
    # xterm-256color without its blink capability.
    printf '%s\n' 'lumavers-noblink|xterm-256color without blink,' '	blink@, use=xterm-256color,' >"$LV_DIR/noblink.src"
    tic -x -o "$LV_DIR/terminfo" "$LV_DIR/noblink.src" 2>/dev/null || lv_skip "tic ne compile pas la description"
    lv_start --term lumavers-noblink "TERMINFO=$LV_DIR/terminfo"
    lv_wait_row 7 "$LV_QUESTION"
    lv_press o
    lv_wait_row 2 "$LV_BOX_DECORATION"
    # The second decoration row goes off and on again; the first stays.
    local hidden="║$(lv_repeat ' ' 78)║"
    lv_wait_row 16 "$hidden"
    lv_expect_eq "$(lv_row 2)" "$LV_BOX_DECORATION" "la première décoration reste"
    lv_wait_row 16 "$LV_BOX_DECORATION"
    lv_expect_eq "$(lv_cells | awk -F'\t' '$5 ~ /blink/' | head -n 1)" "" "aucun attribut clignotant envoyé"
}

test_c_locale_still_shows_glyphs_and_reads_accented_keys() {
    lv_start LANG=C LC_ALL=C
    lv_wait_row 7 "$LV_QUESTION"
    lv_type "é"
    lv_wait_row 9 "$LV_SORRY1"
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_expect_eq "$(lv_row 1)" "$LV_BOX_TOP" "haut de la boîte"
}

# lumavers --couleur non jn 3.16: straight to the verse; e says it saved it;
# f writes the study file (the build's) once, then the editor opens it.
test_opening_on_a_reference_saving_it_and_the_study_file() {
    local editor=$LV_DIR/editor
    printf '%s\n' '#!/bin/sh' 'head -n 1 "$1" >editor.saw' >"$editor"
    chmod +x "$editor"
    lv_start --arg --couleur --arg non --arg jn --arg 3.16 "EDITOR=$editor"
    lv_wait_text "-JN 3.16    Car Dieu a tant aimé le monde"
    lv_expect_eq "$(lv_row 7)" " -->jn 3.16" "la référence à la question"
    lv_press e
    lv_wait_text "Verset enregistré dans lumavers.txt."
    lv_wait_file lumavers.txt
    # An editor key is taken on its own, not right behind another.
    sleep 1
    lv_press f
    lv_wait_file editor.saw
    lv_expect_eq "$(cat "$LV_DIR/editor.saw")" "ÉTUDIER AVEC LUMAVERS" "le fichier d'études écrit"
    printf 'Mes notes.\n' >"$LV_DIR/etude.txt"
    sleep 1
    lv_press f
    sleep 0.5
    lv_expect_eq "$(cat "$LV_DIR/etude.txt")" "Mes notes." "jamais récrit"
}
