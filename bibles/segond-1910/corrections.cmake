# Corrections of the source, applied by the build to its copy of p.sfm/ (the
# vendored files stay as they came): correct(FILE WRONG RIGHT) replaces the
# text WRONG, which must occur exactly once in FILE, by RIGHT; the build stops
# otherwise. Each correction says why above it.

# Psalm 119:115 is numbered "11" and its text begins with "5": the verse
# number lost its space (verses 114 and 116 stand around it, and the printed
# Segond 1910 reads "115 Éloignez-vous de moi, méchants,").
correct("p.sfm/FRA[B]LSG1910[PD]UBS-19-PSA.p.sfm"
        "\\v 11 5Éloignez-vous de moi, méchants,"
        "\\v 115 Éloignez-vous de moi, méchants,")
