# The terminal's own encoding: in a Latin-1 locale the program writes and
# reads Latin-1, with ASCII stand-ins for the glyphs Latin-1 lacks.

# A Latin-1 French locale made for the test in its folder; prints its LOCPATH.
lv_latin1_locale() {
    [ -e /usr/share/i18n/locales/fr_FR ] && command -v localedef >/dev/null ||
        lv_skip "pas de définition de locale fr_FR (paquet locales)"
    mkdir -p "$LV_DIR/locales"
    localedef -i fr_FR -f ISO-8859-1 "$LV_DIR/locales/fr_FR.ISO-8859-1" >/dev/null 2>&1 ||
        [ -e "$LV_DIR/locales/fr_FR.ISO-8859-1/LC_CTYPE" ] || lv_fail "localedef a échoué"
    printf '%s' "$LV_DIR/locales"
}

# Polls until the bytes that reached the terminal hold TEXT (bytes, in printf
# notation).
lv_wait_bytes() {  # WHAT TEXT
    lv_until "$1" lv__raw_has "$2"
}
lv__raw_has() { grep -qaF -- "$(printf "$1")" "$LV_DIR/.raw"; }

test_latin1_locale_gets_latin1_bytes_and_ascii_stand_ins() {
    local locpath
    locpath=$(lv_latin1_locale) || exit $?
    lv_write_book s-ph.txt "4.4 Réjouissez-vous." "4.4 élevés dans la joie."
    lv_start LANG=fr_FR.ISO-8859-1 LC_ALL=fr_FR.ISO-8859-1 "LOCPATH=$locpath"
    lv_wait_row 7 "$LV_QUESTION"
    # Every byte the program writes from here on.
    lv_tmux pipe-pane -o -t "=$LV_SESSION:" "cat >>$(printf %q "$LV_DIR/.raw")"
    lv_press n
    lv_wait_bytes "le texte accentué de l'accueil, en Latin-1" 'Con\347u et programm\351 par l'"'"'\351quipe Lumavers'
    # The box and the hearts are not in Latin-1: + = | and * stand for them
    # (the rows of ASCII alone read the same in the pane).
    lv_wait_row 1 "+$(lv_repeat = 78)+"
    lv_expect_eq "$(lv_row 2)" "|$(lv_repeat ' ' 16)$(lv_repeat '*' 45)$(lv_repeat ' ' 17)|" "la décoration"
    lv_expect_eq "$(lv_row 3)" "|$(lv_repeat ' ' 32)BIENVENUE DANS$(lv_repeat ' ' 32)|" "les bords de la boîte"
    # A typed é arrives as the Latin-1 byte and finds the book's é.
    lv_press Space s r
    lv_wait_bytes "l'invite de la référence" ' -->'
    lv_tmux send-keys -t "=$LV_SESSION:" -H 70 68 20 34 2e 34 20 e9
    lv_press Enter
    lv_wait_bytes "le verset trouvé, en Latin-1" '-PH 4.4 \351lev\351s dans la joie.'
    if LC_ALL=C grep -qaP '[\xc2-\xf4][\x80-\xbf]' "$LV_DIR/.raw"; then
        lv_fail "de l'UTF-8 a été écrit : $(LC_ALL=C grep -aoP '[\xc2-\xf4][\x80-\xbf]+' "$LV_DIR/.raw" | head -3 | od -c | head -3)"
    fi
    lv_press Escape
    lv_wait_bytes "la question de fin" 'Voulez-vous vraiment quitter?'
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    # The farewell left on the screen after the end is in Latin-1 too.
    lv_wait_text "-- fin --"
}
