// Proves that the emscripten builds of the game's libraries work together in a browser: a WebGL2
// (OpenGL ES 3.0) context through SDL2 cleared to a known colour and read back, SDL_mixer with its
// Ogg Vorbis decoder, a line of text through SDL2_ttf and FreeType, one step of a Bullet world set up
// from JSON (nlohmann-json, glm), and fmt, zlib and libpng linked. The verdict goes to the console and to
// document.title, where the browser driver reads it: "webcheck: ok ..." or "webcheck: FAIL <what failed>".
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <fmt/format.h>
#include <png.h>
#include <zlib.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The clear colour, chosen so that no default (black, white, transparent) passes for it.
constexpr std::array<std::uint8_t, 4> kClear{51, 153, 102, 255};

struct Failure {
    std::string what;
};

void Require(bool ok, const std::string& what) {
    if (!ok) throw Failure{what};
}

std::string SdlError(const char* call) {
    return fmt::format("{}: {}", call, SDL_GetError());
}

void Report(const std::string& verdict) {
    std::puts(verdict.c_str());
    // The driver waits for the title; a page that never sets it has failed.
    EM_ASM({ document.title = UTF8ToString($0); }, verdict.c_str());
}

std::string CheckGl() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("Swirlkit web check", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 320, 200, SDL_WINDOW_OPENGL);
    Require(window != nullptr, SdlError("SDL_CreateWindow"));
    SDL_GLContext context = SDL_GL_CreateContext(window);
    Require(context != nullptr, SdlError("SDL_GL_CreateContext"));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Require(version != nullptr && std::strstr(version, "OpenGL ES 3.0") != nullptr,
            fmt::format("GL_VERSION is '{}', not OpenGL ES 3.0", version ? version : "(none)"));
    glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, kClear[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(160, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    Require(glGetError() == GL_NO_ERROR, "glReadPixels failed");
    Require(pixel == kClear,
            fmt::format("the cleared pixel reads {},{},{},{}", pixel[0], pixel[1], pixel[2], pixel[3]));
    // The window and context stay: the text is drawn over the clear colour, and the canvas shows both.
    return version;
}

// Mix_Init answers with the decoders it could start; without the Ogg one, the game's music is silent.
std::string CheckMixer() {
    const int flags = Mix_Init(MIX_INIT_OGG);
    Require((flags & MIX_INIT_OGG) != 0, fmt::format("Mix_Init(MIX_INIT_OGG): {}", Mix_GetError()));
    Require(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0,
            fmt::format("Mix_OpenAudio: {}", Mix_GetError()));
    // A 0.1 s mono WAV made here: its samples must come out of the decoder.
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate / 10;
    std::vector<std::uint8_t> wav(44 + samples * 2);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) put16(44 + i * 2, static_cast<std::uint16_t>((i % 50) * 600));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    Require(chunk != nullptr, fmt::format("Mix_LoadWAV_RW: {}", Mix_GetError()));
    const Uint32 bytes = chunk->alen;
    Mix_FreeChunk(chunk);
    Require(bytes > 0, "the WAV decoded to no samples");
    return fmt::format("mixer ogg+wav ({} bytes)", bytes);
}

GLuint CompileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    std::array<char, 512> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    Require(ok == GL_TRUE, fmt::format("shader: {}", log.data()));
    return shader;
}

// Draws an RGBA surface at its own size in the middle of the 320x200 canvas.
void DrawSurface(SDL_Surface* rgba) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, CompileShader(GL_VERTEX_SHADER, R"(#version 300 es
        in vec2 corner;
        uniform vec2 halfSize;
        out vec2 uv;
        void main() {
            uv = vec2(corner.x, 1.0 - corner.y);
            gl_Position = vec4((corner * 2.0 - 1.0) * halfSize, 0.0, 1.0);
        })"));
    glAttachShader(program, CompileShader(GL_FRAGMENT_SHADER, R"(#version 300 es
        precision mediump float;
        in vec2 uv;
        uniform sampler2D image;
        out vec4 colour;
        void main() { colour = texture(image, uv); })"));
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    Require(linked == GL_TRUE, "the text program did not link");

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const std::array<float, 8> corners{0, 0, 1, 0, 0, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    GLuint vertices = 0;
    glGenVertexArrays(1, &vertices);
    glBindVertexArray(vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "halfSize"), rgba->w / 320.0f, rgba->h / 200.0f);
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    Require(glGetError() == GL_NO_ERROR, "drawing the text failed");
}

// A line of Latin and Cyrillic through SDL2_ttf, drawn over the cleared canvas for the screenshot.
std::string CheckText() {
    Require(TTF_Init() == 0, fmt::format("TTF_Init: {}", TTF_GetError()));
    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 24);
    Require(font != nullptr, fmt::format("TTF_OpenFont: {}", TTF_GetError()));
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Swirlkit Ж", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    Require(text != nullptr, fmt::format("TTF_RenderUTF8_Blended: {}", TTF_GetError()));
    const int width = text->w;
    // RGBA bytes in memory, as glTexImage2D reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(text);
    Require(rgba != nullptr, SdlError("SDL_ConvertSurfaceFormat"));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    int inked = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) inked += pixels[y * rgba->pitch + x * 4 + 3] > 128 ? 1 : 0;
    DrawSurface(rgba);
    SDL_FreeSurface(rgba);
    Require(width > 24 && inked > 100,
            fmt::format("the text rendered {} pixels wide, {} inked", width, inked));
    return fmt::format("text {} px, {} inked", width, inked);
}

// A ball dropped above a floor: after one step it has moved down, and only down. The settings come in
// as JSON, as the game's content does.
std::string CheckPhysics() {
    const auto settings = nlohmann::json::parse(R"({ "gravity": [0, -9.81, 0], "ballHeight": 10 })");
    const glm::vec3 gravity{settings["gravity"][0].get<float>(), settings["gravity"][1].get<float>(),
                            settings["gravity"][2].get<float>()};
    const float height = settings["ballHeight"].get<float>();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(gravity.x, gravity.y, gravity.z));

    btStaticPlaneShape floorShape(btVector3(0, 1, 0), 0);
    btRigidBody floor(0, nullptr, &floorShape);
    world.addRigidBody(&floor);

    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, height, 0)));
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &ballShape, inertia));
    world.addRigidBody(&ball);

    world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    const btVector3 at = ball.getWorldTransform().getOrigin();
    const btVector3 speed = ball.getLinearVelocity();
    world.removeRigidBody(&ball);
    world.removeRigidBody(&floor);
    Require(at.y() < height && at.y() > height - 0.1f && at.x() == 0 && at.z() == 0,
            fmt::format("after one step the ball is at {},{},{}", at.x(), at.y(), at.z()));
    Require(speed.y() < -0.1f, fmt::format("after one step the ball falls at {} m/s", speed.y()));
    return fmt::format("bullet y={:.4f}", at.y());
}

std::string CheckCompression() {
    const std::string text = "swirl swirl swirl swirl swirl swirl swirl swirl";
    std::vector<Bytef> packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    Require(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size()) ==
                Z_OK,
            "zlib compress failed");
    std::string back(text.size(), '\0');
    uLongf backSize = back.size();
    Require(uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) == Z_OK &&
                back == text,
            "zlib round trip failed");
    return fmt::format("zlib {} libpng {}", zlibVersion(), png_get_libpng_ver(nullptr));
}

}  // namespace

int main() {
    try {
        Require(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0, SdlError("SDL_Init"));
        const std::string gl = CheckGl();
        const std::string mixer = CheckMixer();
        const std::string text = CheckText();
        const std::string physics = CheckPhysics();
        const std::string compression = CheckCompression();
        Report(fmt::format("webcheck: ok | {} | {} | {} | {} | {}", gl, mixer, text, physics, compression));
    } catch (const Failure& failure) {
        Report("webcheck: FAIL " + failure.what);
    }
    return 0;
}
