# The two searches in a real terminal: a reference, then a word search with a
# save of every verse found.

LV_SPACE_BAR=" ********Pressez la barre d'espacement pour afficher le verset suivant.********"

# A book of our own, written in CP437 with CR LF like any book file.
lv_write_book() {  # NAME LINE...
    local name=$1
    shift
    printf '%s\r\n' "$@" eof | iconv -f UTF-8 -t CP437 >"$LV_DIR/$name"
}

lv_to_mode_screen() {  # [lv_start's options]
    lv_start "$@"
    lv_wait_text "Voulez-vous que votre texte"
    lv_press n Space s
    lv_wait_text "Quel mode de recherche"
}

# From the mode screen: a word search of SCOPE for WORDS, started.
lv_word_search() {  # SCOPE WORDS
    lv_press m
    lv_wait_text "Tapez ici votre titre"
    lv_type "$1"
    lv_press Enter
    lv_wait_text "Tapez ici le(s) mot(s)"
    lv_type "$2"
    lv_press Enter
}

test_reference_shows_its_verse_and_the_space_bar_line() {
    lv_write_book s-jn.txt "3.1    Il y avait un homme." "3.16   Car Dieu a tant aimé le monde." "3.17   Dieu n'a pas envoyé son Fils."
    lv_to_mode_screen
    lv_press r
    lv_wait_text " -->"
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 9 "$LV_SPACE_BAR"
    lv_expect_eq "$(lv_row 8)" "-JN 3.16   Car Dieu a tant aimé le monde." "le verset"
    lv_press Space
    lv_wait_row 10 "-JN 3.17   Dieu n'a pas envoyé son Fils."
}

test_typed_accents_reach_the_reference_prompt() {
    # The reference compares bytes: the typed é must be the book's CP437 é.
    lv_write_book s-ph.txt "4.4 Réjouissez-vous." "4.4 élevés dans la joie."
    lv_to_mode_screen
    lv_press r
    lv_wait_text " -->"
    lv_type "ph 4.4 é"
    lv_press Enter
    lv_wait_row 8 "-PH 4.4 élevés dans la joie."
}

test_word_search_capitals_and_save_all() {
    lv_make_books
    lv_to_mode_screen
    lv_word_search jn amour
    lv_wait_text "  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***"
    lv_wait_text " ****** Pressez la barre d'espacement pour afficher le verset suivant. ******"
    # Rows joined: a verse longer than a row goes on in the next one.
    lv_expect_match "$(lv_screen | tr -d '\n')" " -JN [0-9]+\.[0-9]+ .*AMOUR" "le verset trouvé, le mot en capitales"
    lv_press t
    lv_wait_text "                    <<<<<<<< Fin de la recherche. >>>>>>>>"
    lv_wait_text " Veillez patientez pendant le traitement du résultat obtenu dans (JN)..."
    # Every verse of the book holding the word is in the notebook.
    local found saved
    found=$(iconv -f CP437 -t UTF-8 <"$LV_DIR/s-jn.txt" | grep -ci amour)
    saved=$(iconv -f CP437 -t UTF-8 <"$LV_DIR/lumavers.txt" | grep -c '^ -JN ')
    lv_expect_eq "$saved" "$found" "versets enregistrés"
}

# Four verses holding the word, for the browse of a word search.
lv_write_four_loves() {
    lv_write_book s-jn.txt "3.1    amour un." "3.2    amour deux." "3.3    amour trois." "3.4    amour quatre."
}

lv_to_first_love() {
    lv_write_four_loves
    lv_to_mode_screen
    lv_word_search jn amour
    lv_wait_text " -JN 3.1    AMOUR un."
    lv_wait_text " ****** Pressez la barre d'espacement pour afficher le verset suivant. ******"
}

test_keys_typed_in_a_burst_during_a_scan_are_the_scans() {
    lv_to_first_love
    # Two spaces at once: the second comes while the scan looks for the next
    # verse, so it is the scan's and only one verse goes by.
    lv_tmux send-keys -t "=$LV_SESSION:" Space Space
    lv_wait_text " -JN 3.2    AMOUR deux."
    sleep 0.3
    lv__screen_has " -JN 3.3" && lv_fail "le deuxième espace a fait passer un verset de plus"
    # Space then Esc: the Esc cancels the scan, it does not open the quit screen.
    lv_tmux send-keys -t "=$LV_SESSION:" Space Escape
    lv_wait_text "...recherche annulée par l'utilisateur."
    lv_wait_text "Tapez ici le(s) mot(s)"
    lv__screen_has "AMOUR trois" && lv_fail "le verset suivant a été montré malgré Échap"
    lv__screen_has "Voulez-vous vraiment" && lv_fail "Échap a ouvert l'écran pour quitter"
    true
}

test_a_held_space_past_the_end_of_a_word_search_leaves_the_next_prompt_empty() {
    lv_to_first_love
    for verse in "3.2    AMOUR deux." "3.3    AMOUR trois." "3.4    AMOUR quatre."; do
        lv_press Space
        lv_wait_text " -JN $verse"
    done
    # Key repeat at the last verse: the first space ends the search.
    lv_tmux send-keys -t "=$LV_SESSION:" Space Space Space Space Space Space
    lv_wait_text "                    <<<<<<<< Fin de la recherche. >>>>>>>>"
    # Spaces left over would make the query "(    amour)", found nowhere.
    lv_type "amour"
    lv_press Enter
    lv_wait_text "Veillez patienter pendant la recherche de (amour)..."
}

test_accent_blind_search_typed_with_accents_and_its_count() {
    lv_write_book s-jn.txt "1.1    L'Éternel parla." "1.2    Son amour est éternel." "1.3    Jésus pleura."
    lv_to_mode_screen --arg --sans-accents
    lv_word_search jn "ÉTERNEL"
    lv_wait_text " -JN 1.1    L'ÉTERNEL parla."
    lv_expect_match "$(lv_screen)" "recherche de \(Éternel\)\.\.\." "les mots tels que tapés"
    lv_press Space
    lv_wait_text " -JN 1.2    Son amour est ÉTERNEL."
    lv_press Space
    lv_wait_text "                    <<<<<<<< Fin de la recherche. >>>>>>>>"
    lv_wait_text "2 versets trouvés."
}

test_reference_by_french_name_and_a_range() {
    lv_write_book s-1jn.txt "1.1    Ce qui était dès le commencement." "1.2    La vie a été manifestée."
    lv_write_book s-jn.txt "3.16   Car Dieu a tant aimé le monde." "3.17   Dieu n'a pas envoyé son Fils."
    lv_to_mode_screen
    lv_press r
    lv_wait_text " -->"
    lv_type "1 Jean 1.1"
    lv_press Enter
    lv_wait_text "-1JN 1.1    Ce qui était dès le commencement."
    lv_press q
    lv_wait_text "Entrez votre recherche numero 2"
    lv_type "jean 3:16-18"
    lv_press Enter
    lv_wait_text "-JN 3.16   Car Dieu a tant aimé le monde."
    lv_press Space
    lv_wait_text "-JN 3.17   Dieu n'a pas envoyé son Fils."
}
