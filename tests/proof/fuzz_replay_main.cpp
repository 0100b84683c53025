// Runs kept fuzz inputs through a fuzz target without libFuzzer: every file named, and every file
// in every folder named, in name order. A broken invariant aborts the program, so any failure
// shows as a non-zero exit status; an empty or missing corpus fails too.
//
//   tarvolin_fuzz_<target>_replay PATH...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path, ec)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(path, ec)) {
            inputs.push_back(path);
        } else {
            std::cerr << "replay: no such file or folder: " << path << '\n';
            return 2;
        }
    }
    if (inputs.empty()) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "replay")
                  << " PATH...  (files, or folders of files; none found)\n";
        return 2;
    }
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << "replay: cannot read " << input << '\n';
            return 2;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        std::cerr << "replay: " << input.filename().string() << '\n';
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cerr << "replay: " << inputs.size() << " inputs passed\n";
    return 0;
}
