// Hostile files and options against the executable: each limit is refused with exit status 2 and a message
// that names the file (or option) and the limit, without hanging or taking much memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>

#include "tests/e2e/RunSwirlkit.h"

namespace fs = std::filesystem;

namespace {

// Makes missing parent folders, so callers can name nested paths. Binary mode keeps the
// line-ending bytes in the PNG signature as they are, and the temporary stream closes the file
// before the executable is started.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A content folder of one scene, "S".
void MinimalContent(const fs::path& content, const std::string& scene) {
    Write(content / "project.json", R"({"scenes": ["S"]})");
    Write(content / "scenes" / "S.json", scene);
}

// Appends the highest byte first, the order PNG uses: 16000 is 0x3E80 and becomes 00 00 3E 80.
void BigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The signature and header of a PNG that claims `side` x `side` pixels: all the loader needs to refuse it.
std::string PngHeader(std::uint32_t side) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length of the header's data: two sizes of 4 bytes and the 5 single bytes after them.
    BigEndian32(png, 13);
    png += "IHDR";
    BigEndian32(png, side);
    BigEndian32(png, side);
    // The length is given because the bytes include zeros; built from the bare literal, the string
    // would stop after two bytes.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    BigEndian32(png, 0);  // the reader does not check the checksum
    return png;
}

std::string Events(std::size_t count) {
    std::string text = R"({"events": [)";
    // The comma goes before each event but the first, so the text stays valid JSON and only the
    // number of events can be refused.
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"frame": 0, "type": "release"})";
    return text + "]}";
}

// One row of the table: how to lay out the folder, how to start the game, and the text its output
// must contain. DIR is replaced in `message` as well as in `args`.
struct HostileCase {
    const char* what;
    std::function<void(const fs::path& dir)> prepare;  // writes into a fresh folder
    std::string args;                                  // after the common ones; DIR stands for the folder
    bool ownContent;                                   // runs on DIR/content instead of the game's content
    const char* message;
};

// Each pass searches again from the start, so the loop ends only if the folder's own path does not
// contain DIR.
std::string Expand(std::string text, const fs::path& dir) {
    for (std::size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.string());
    return text;
}

}  // namespace

TEST(HostileInput, EachLimitIsRefusedWithExitTwoNamingTheFileAndTheLimit) {
    // Brackets that balance, so the JSON is well formed and its depth of 100000 is the only thing
    // wrong with it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const HostileCase cases[] = {
        {"nesting in a scene field",
         [&](const fs::path& d) {
             MinimalContent(
                 d / "content",
                 R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fields": {"fieldOfView": )" +
                     deep + "}}]}]}");
         },
         "", true, "scenes/S.json: arrays and objects nested deeper than 256 levels, the limit"},
        {"nesting in scripted call arguments",
         [&](const fs::path& d) {
             Write(
                 d / "in.json",
                 R"({"events": [{"frame": 1, "type": "call", "target": "Settings", "component": "Settings", "call": "SaveCoins", "args": )" +
                     deep + "}]}");
         },
         "--input 'DIR/in.json'", false,
         "in.json': arrays and objects nested deeper than 256 levels, the limit"},
        {"size of a scripted input file",
         [](const fs::path& d) {
             // 8 MiB is 8388608 bytes, and the padding alone is one byte more. Spaces between the
             // brackets are legal JSON, so nothing but the size is at fault.
             Write(d / "in.json", R"({"events": [)" + std::string((8u << 20) + 1, ' ') + "]}");
         },
         "--input 'DIR/in.json'", false,
         "in.json': larger than 8 MiB, the most the game reads from such a file"},
        {"events of a scripted input file", [](const fs::path& d) { Write(d / "in.json", Events(100001)); },
         "--input 'DIR/in.json'", false, "in.json': more than 100000 events, the limit"},
        {"texture size",
         [](const fs::path& d) {
             MinimalContent(
                 d / "content",
                 R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"sprite": {"asset": "big.png"}}}]}]})");
             // A side of 16000 is over the limit of 8192, yet the file is only a few dozen bytes:
             // the refusal has to come from the claimed size, before any pixels are read.
             Write(d / "content" / "big.png", PngHeader(16000));
         },
         "", true, "texture 'big.png' is 16000 x 16000 pixels, more than 8192 a side, the limit"},
        {"physics step",
         [](const fs::path& d) {
             MinimalContent(d / "content", R"({"objects": []})");
             // Must come after MinimalContent, whose own project.json it overwrites.
             Write(d / "content" / "project.json", R"({"scenes": ["S"], "physicsStep": 1e-7})");
         },
         "", true, "project.json: \"physicsStep\" must be a number of seconds from 0.001 to 1, the limits"},
        {"a FIFO in place of a scene",
         [](const fs::path& d) {
             MinimalContent(d / "content", "");
             // The name has to be free first, as mkfifo fails on an existing path. Opening a FIFO
             // that has no writer normally blocks, so a loader that simply opened it would hang
             // until the timeout.
             fs::remove(d / "content" / "scenes" / "S.json");
             ::mkfifo((d / "content" / "scenes" / "S.json").c_str(), 0600);
         },
         "", true, "scenes/S.json: is not a regular file"},
        {"screenshot size", [](const fs::path&) {}, "--size 16384x16384 --screenshot 'DIR/s.png'", false,
         "--size is limited to 4096 pixels a side"},
        {"a profile folder that is a file", [](const fs::path& d) { Write(d / "file", "x"); },
         "--data-dir 'DIR/file'", false,
         "the profile folder 'DIR/file' (--data-dir) is a file, not a folder"},
        {"a profile folder inside a file", [](const fs::path& d) { Write(d / "file", "x"); },
         "--data-dir 'DIR/file/profile'", false, "cannot be made: 'DIR/file' is a file"},
    };
    for (const HostileCase& c : cases) {
        const fs::path dir = e2e::TempDir("hostile");
        c.prepare(dir);
        // Cases that test --data-dir bring their own. The others get a profile inside the
        // temporary folder, so no run shares saved state with another.
        const std::string profile =
            c.args.find("--data-dir") == std::string::npos ? " --data-dir 'DIR/p'" : "";
        // The folder is written in directly here, because only the arguments go through Expand.
        const std::string env =
            (c.ownContent ? "SWIRLKIT_CONTENT_DIR='" + (dir / "content").string() + "' " : "") +
            "timeout 60";  // a hang fails the case (status 124) instead of the suite
        const auto r = e2e::RunSwirlkit(Expand("--headless --frames 5" + profile + " " + c.args, dir), env);
        // These are EXPECT checks, so one failing case still lets the later ones run and its
        // folder be removed.
        EXPECT_EQ(r.status, 2) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(Expand(c.message, dir)), std::string::npos) << c.what << "\n" << r.output;
        // The nested value alone is 200000 characters long, so a message that echoed it would go
        // far past this bound.
        EXPECT_LT(r.output.size(), 4000u) << c.what << ": the message holds the value";
        fs::remove_all(dir);
    }
}
