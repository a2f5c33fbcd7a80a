# What only a real terminal shows: the editor taking the terminal and giving
# it back, small windows, signals, and being started without a terminal.

lv_to_welcome() {
    lv_start_at_question "$@"
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
}

test_editor_gets_the_notebook_and_the_screen_comes_back() {
    local editor=$LV_DIR/editor
    cat >"$editor" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$#" "$@" >editor.args
stty -a >editor.stty
echo "Éditeur ouvert sur $1"
read answer
sleep 0.5
SCRIPT
    chmod +x "$editor"
    lv_to_welcome "EDITOR=$editor"
    lv_press o
    lv_wait_text "Éditeur ouvert sur lumavers.txt"
    lv_expect_eq "$(tr '\n' ' ' <"$LV_DIR/editor.args")" "1 lumavers.txt " "un seul argument, le nom du fichier"
    cmp -s "$LV_DIR/.stty-before" "$LV_DIR/editor.stty" || lv_fail "l'éditeur n'a pas le terminal dans son état ordinaire"
    lv_expect_eq "$(lv_tmux display -p -t "=$LV_SESSION:" '#{alternate_on}')" 0 "l'éditeur a l'écran principal"
    # A key typed while the editor is still closing was meant for it, not for
    # the program: a here would open the help.
    lv_press Enter a
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_expect_eq "$(lv_row 23)" "$LV_BOX_BOTTOM" "l'écran revient entier"
    lv_press Escape
    lv_wait_row 6 "                          Voulez-vous vraiment quitter?"
}

test_small_terminal_shows_a_notice_until_it_is_large_enough() {
    # Sizes left in the environment must not hide the terminal's own.
    lv_start --size 60x20 LINES=25 COLUMNS=80
    lv_wait_text "Agrandissez la fenêtre"
    lv_resize 80 25
    lv_wait_row 7 "$LV_QUESTION"
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_resize 80 23
    lv_wait_text "Agrandissez la fenêtre"
    # A key typed while the screen is hidden does nothing.
    lv_press a
    sleep 0.3
    lv_resize 100 30
    lv_wait_row 4 "          $LV_BOX_DECORATION"
    lv_expect_eq "$(lv_row 3)" "          $LV_BOX_TOP" "boîte entière et centrée"
    lv_expect_eq "$(lv_row 25)" "          $LV_BOX_BOTTOM" "bas de la boîte"
    lv_expect_eq "$(lv_cursor)" "26 11 1" "curseur sous la boîte"
}

# The default size of most terminals: the 25 rows of a screen in 24, the
# empty last one left out, or the top one when the last holds a prompt.
test_a_window_of_80x24_keeps_the_prompts_in_view() {
    lv_start --size 80x24
    lv_wait_row 7 "$LV_QUESTION"
    lv_press n
    lv_wait_row 1 "$LV_BOX_TOP"
    lv_expect_eq "$(lv_row 23)" "$LV_BOX_BOTTOM" "la boîte d'accueil entière"
    lv_press x
    lv_press s
    lv_press m
    lv_wait_text "Tapez ici votre titre"
    lv_type "jn"
    lv_press Enter
    lv_wait_row 24 " Tapez ici le(s) mot(s) à rechercher -->"
    lv_expect_eq "$(lv_row 23)" " Tapez ici votre titre; exemple (Jn) pour (Jean) -->jn" "les deux questions"
    lv_expect_eq "$(lv_row 1)" "║-Tapez l'abréviation du titre où effectuer la recherche. Exemple: jn pour Jean║" \
        "le haut du tableau passe"
}

test_signals_end_the_program_and_give_the_terminal_back() {
    local case signal status
    for case in "TERM 143" "HUP 129" "SEGV 139" "C-c 130" "QUIT 131" "USR1 138" "USR2 140" "ALRM 142" \
        "XCPU 152" "VTALRM 154" "PROF 155"; do
        read -r signal status <<<"$case"
        lv_case "$signal"
        lv_to_welcome
        if [ "$signal" == C-c ]; then lv_press C-c; else lv_signal "$signal"; fi
        lv_expect_eq "$(lv_exit_status)" "$status" "code de sortie après $signal"
        lv_expect_terminal_given_back
    done
}

test_without_a_usable_terminal_the_program_says_so_and_draws_nothing() {
    local case option expect
    for case in "stdin|--stdin /dev/null|l'entrée standard n'est pas un terminal" \
                "dumb|--term dumb|ne sait pas placer le curseur" \
                "unknown|--term lumavers-sans-terminal|est inconnu"; do
        IFS='|' read -r name option expect <<<"$case"
        lv_case "$name"
        lv_start $option
        local status
        status=$(lv_exit_status)
        [ "$status" -ne 0 ] || lv_fail "$name : code de sortie 0"
        lv_expect_match "$(cat "$LV_DIR/.stderr")" "^lumavers : .*$expect" "$name : message"
        lv_expect_eq "$(wc -l <"$LV_DIR/.stderr")" 1 "$name : une seule ligne"
        lv_expect_terminal_given_back
        lv_expect_eq "$(lv_row 1)" "-- fin --" "$name : rien n'est dessiné"
    done
}

test_ctrl_c_in_the_editor_ends_the_editor_not_the_program() {
    local editor=$LV_DIR/editor
    printf '%s\n' '#!/bin/sh' 'echo "Éditeur ouvert"' 'read answer' 'echo "pas interrompu" >editor.ended' >"$editor"
    chmod +x "$editor"
    lv_to_welcome "EDITOR=$editor"
    lv_press o
    lv_wait_text "Éditeur ouvert"
    lv_press C-c
    lv_wait_row 2 "$LV_BOX_DECORATION"
    [ ! -e "$LV_DIR/editor.ended" ] || lv_fail "l'éditeur n'a pas reçu Ctrl-C"
    lv_press Escape
    lv_wait_row 6 "                          Voulez-vous vraiment quitter?"
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
}
