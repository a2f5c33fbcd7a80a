// lumavers-import: USFM, OSIS and Zefania files read here; an installed SWORD
// module (a SOURCE that names no file or folder, and --list) is handed to
// lumavers-import-sword, the program beside this one that links the SWORD
// library, so that this one needs none.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "import/FileSource.h"
#include "import/ImportCommand.h"

namespace {

namespace fs = std::filesystem;

// A SOURCE is a file or folder when it exists or is written as a path.
bool namesAPath(const std::string& source) {
    std::error_code ec;
    return source.find('/') != std::string::npos || fs::exists(source, ec);
}

// The SWORD reader: beside this program in a build folder, in
// ../libexec/lumavers once installed.
fs::path swordReader(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path folder = ec ? fs::path(argv0).parent_path() : self.parent_path();
    const fs::path beside = folder / "lumavers-import-sword";
    if (::access(beside.c_str(), X_OK) == 0) return beside;
    return folder / "../libexec/lumavers/lumavers-import-sword";
}

int runSword(char** argv) {
    const fs::path sword = swordReader(argv[0]);
    ::execv(sword.c_str(), argv);
    if (errno == ENOENT) {
        std::cerr << "lumavers-import : la lecture des modules SWORD n'est pas installée (paquet "
                     "lumavers-import-sword) ; les fichiers USFM, OSIS et Zefania se lisent sans elle.\n";
    } else {
        std::cerr << "lumavers-import : impossible de lancer « " << sword.string() << " » (" << std::strerror(errno)
                  << ").\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The system's error texts (strerror) inside the French messages, in the
    // user's language. Numbers and the reading of files stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    using namespace lumavers::import;
    const std::vector<std::string> args(argv + 1, argv + argc);
    Request request;
    int code = 0;
    if (const auto done = parseCommand(args, request, std::cout, std::cerr)) {
        code = *done;
    } else if (request.list || !namesAPath(request.source)) {
        return runSword(argv);
    } else {
        code = importFiles(request, std::cout, std::cerr);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "lumavers-import : impossible d'écrire sur la sortie standard.\n";
        return 1;
    }
    return code;
}
