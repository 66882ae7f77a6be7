// swirlkit-contentgen: writes the game's generated content (models, textures, pictures, templates,
// sounds, voices) into the build's content tree. Deterministic: two runs write the same bytes.
//
//   swirlkit-contentgen --data content/assets --out build/ci/content [--espeak /usr/bin/espeak-ng]
//                       [--preview lineup.png]
// Without --espeak the tutorial's voices are silent clips.
//
// Exit status 0 when everything was written, 1 when the content data is wrong or a check fails (the
// message names the file, the toy or the texels), 2 on bad arguments.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "tools/kit/ContentKit.h"

namespace {

struct Args {
    std::string data, out;
    std::optional<std::string> preview, espeak;
};

std::optional<Args> Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--data") a.data = value;
        else if (key == "--out") a.out = value;
        else if (key == "--preview") a.preview = value;
        else if (key == "--espeak") a.espeak = value;
        else return std::nullopt;
    }
    if (argc % 2 == 0 || a.data.empty() || a.out.empty()) return std::nullopt;
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv);
    if (!args) {
        std::cerr << "usage: swirlkit-contentgen --data DIR --out DIR [--espeak PROGRAM] [--preview FILE.png]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        swirlkit::kit::KitOptions options{args->data, args->out, args->preview, args->espeak};
        const auto written = swirlkit::kit::GenerateContent(options, std::cout);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "content kit: " << written << " files in " << ms.count() << " ms\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "content kit: " << e.what() << "\n";
        return 1;
    }
}
