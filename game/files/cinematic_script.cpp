#include "game/files/cinematic_script.h"

#include "game/files/car_specs.h"
#include "game/files/text_lines.h"

#include <stdexcept>

namespace game::files {

namespace {

float number(LineReader& in) { return static_cast<float>(readNumber(in.next(), 0.0)); }

CinVector vector3(LineReader& in) {
    CinVector v;
    v.x = number(in);
    v.y = number(in);
    v.z = number(in);
    return v;
}

int count(LineReader& in, const char* what) {
    long long n = in.nextInteger();
    // A script of millions of keys is a broken file, not a cinematic.
    if (n < 0 || n > 1000000)
        throw std::runtime_error(in.source() + ", line " + std::to_string(in.lineNumber()) + ": bad " + what +
                                 " count " + std::to_string(n));
    return static_cast<int>(n);
}

}  // namespace

CinematicScript parseCinematicScript(const std::string& text, const std::string& source) {
    CinematicScript s;
    LineReader in(text, source);
    s.title = in.next();
    in.skip(1);
    int models = count(in, "model");
    in.skip(1);
    s.frameCount = count(in, "key frame");
    in.skip(1);
    s.cameraStatic = in.next() == "static";
    int cameraKeys = s.cameraStatic ? 1 : s.frameCount;
    for (int k = 0; k < cameraKeys; ++k) {
        s.cameraPositions.push_back(vector3(in));
        s.targetPositions.push_back(vector3(in));
    }
    for (int j = 0; j < models; ++j) {
        CinematicModel m;
        m.name = in.next();
        m.isStatic = in.next() == "static";
        int keys = m.isStatic ? 1 : s.frameCount;
        for (int k = 0; k < keys; ++k) {
            m.positions.push_back(vector3(in));
            CinQuaternion q;
            q.x = number(in);
            q.y = number(in);
            q.z = number(in);
            q.w = number(in);
            m.orientations.push_back(q);
        }
        s.models.push_back(std::move(m));
    }
    return s;
}

CinematicScript readCinematicScript(const std::filesystem::path& path) {
    auto text = readTextFile(path);
    if (!text) throw std::runtime_error("Cannot open file " + path.string());
    return parseCinematicScript(*text, path.string());
}

std::filesystem::path cinematicPath(const std::string& name) {
    return std::filesystem::path("data") / (name + ".txt");
}

}  // namespace game::files
