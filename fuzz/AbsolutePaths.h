// For a target that changes its working folder while it runs: the paths of
// its command line (corpus folders, -artifact_prefix=, -dict=...) made
// absolute before libFuzzer reads them, so that relative ones still lead to
// the same place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumavers::fuzz {

// Call from LLVMFuzzerInitialize, which libFuzzer runs before it reads its
// flags. The rewritten arguments live until the process ends.
inline void makePathsAbsolute(int* argc, char*** argv) {
    static constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                                      "-merge_control_file=", "-features_dir=", "-seed_inputs="};
    static std::vector<std::string> kept;
    static std::vector<char*> rewritten;
    const std::string here = std::filesystem::current_path().string() + "/";
    const auto absolute = [&here](std::string_view path) {
        return path.empty() || path.front() == '/' ? std::string(path) : here + std::string(path);
    };
    kept.reserve(static_cast<std::size_t>(*argc));
    for (int n = 0; n < *argc; ++n) {
        const std::string_view arg = (*argv)[n];
        std::string made(arg);
        if (n > 0 && !arg.starts_with('-')) {
            made = absolute(arg);
        } else {
            for (std::string_view flag : kPathFlags) {
                if (!arg.starts_with(flag)) continue;
                std::string_view value = arg.substr(flag.size());
                made = std::string(flag);
                if (flag != "-seed_inputs=") {
                    made += absolute(value);
                    break;
                }
                // A list of files, separated by commas, or @ and a file of them.
                if (value.starts_with('@')) {
                    made += '@' + absolute(value.substr(1));
                    break;
                }
                for (std::size_t at = 0;;) {
                    const std::size_t comma = value.find(',', at);
                    made += absolute(value.substr(at, comma - at));
                    if (comma == std::string_view::npos) break;
                    made += ',';
                    at = comma + 1;
                }
                break;
            }
        }
        kept.push_back(std::move(made));
    }
    for (std::string& arg : kept) rewritten.push_back(arg.data());
    rewritten.push_back(nullptr);
    *argv = rewritten.data();
}

}  // namespace lumavers::fuzz
