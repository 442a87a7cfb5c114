// lab-seed DATA_DIR COUNT: fills a lab data folder with COUNT animatronics (one picture shared by all, a
// creator per ten), for load tests of hollowtide-lab-server. Uses the server's own store, so the schema and
// the stored forms are the real ones.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lab/PictureStore.h"
#include "lab/TimeText.h"
#include "storage/SqliteLabStore.h"

namespace {

std::string SmallJpeg(const std::filesystem::path& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 36, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    auto path = folder / "seed.jpg";
    IMG_SaveJPG(surface, path.c_str(), 75);
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ht::lab;
    if (argc != 3) {
        std::cerr << "usage: lab-seed DATA_DIR COUNT\n";
        return 2;
    }
    std::filesystem::path dataDir = argv[1];
    int count = std::stoi(argv[2]);
    std::filesystem::create_directories(dataDir);
    SqliteLabStore store({(dataDir / "lab.sqlite").string()});
    PictureStore pictures(dataDir / "images", {});
    auto saved = pictures.Save(SmallJpeg(dataDir));
    if (!std::holds_alternative<std::string>(saved)) {
        std::cerr << "lab-seed: " << std::get<PictureError>(saved).message << '\n';
        return 1;
    }
    std::string image = std::get<std::string>(saved);
    TimePoint start = Now() - std::chrono::hours(24 * 30);
    for (int i = 0; i < count; ++i) {
        std::string device = "seed-device-" + std::to_string(i / 10);
        std::string now = FormatTime(start + std::chrono::minutes(i));
        if (i % 10 == 0) store.SaveUser(device, "Creator" + std::to_string(i / 10), "creator" + std::to_string(i / 10), now);
        NewAnimatronic animatronic{"Animatronic " + std::to_string(i + 1),
                                   "A seeded animatronic that waits in the dark, number " + std::to_string(i + 1),
                                   image, i % 2 == 0 ? "English" : "Українська"};
        store.CreateAnimatronic(device, animatronic, now, now, 1 << 30);
    }
    std::cout << "seeded " << count << " animatronics in " << dataDir << '\n';
    return 0;
}
