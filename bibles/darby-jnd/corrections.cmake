# Corrections of the source, applied by the build to its copy of the OSIS
# export (the vendored file stays as mod2osis wrote it): correct(FILE WRONG
# RIGHT) replaces the text WRONG, which must occur exactly once in FILE, by
# RIGHT; the build stops otherwise. Each correction says why above it.
#
# None so far: see README.md, "Corrections".
