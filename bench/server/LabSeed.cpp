// lab-seed DATA_DIR COUNT: fills a lab data folder with COUNT animatronics (one picture shared by all, a
// creator per ten), for load tests of hollowtide-lab-server. Uses the server's own store, so the schema and
// the stored forms are the real ones. With HT_LAB_DATABASE=postgresql://... (the server's own variable) it
// fills that database instead, each animatronic with its own copy of the picture there.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "lab/PictureStore.h"
#include "lab/TimeText.h"
#include "storage/PgLabStore.h"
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
    const char* database = std::getenv("HT_LAB_DATABASE");
    std::unique_ptr<LabStore> store;
    if (database != nullptr && IsPostgresUrl(database)) {
        store = std::make_unique<PgLabStore>(PgStoreOptions{database});
    } else {
        store = std::make_unique<SqliteLabStore>(SqliteStoreOptions{(dataDir / "lab.sqlite").string()});
    }
    PictureStore pictures(dataDir / "images", {});
    auto prepared = pictures.Prepare(SmallJpeg(dataDir));
    if (auto* error = std::get_if<PictureError>(&prepared)) {
        std::cerr << "lab-seed: " << error->message << '\n';
        return 1;
    }
    PreparedPicture& picture = std::get<PreparedPicture>(prepared);
    if (!store->KeepsPictures()) pictures.Write(picture);
    TimePoint start = Now() - std::chrono::hours(24 * 30);
    for (int i = 0; i < count; ++i) {
        std::string device = "seed-device-" + std::to_string(i / 10);
        std::string now = FormatTime(start + std::chrono::minutes(i));
        if (i % 10 == 0)
            store->SaveUser(device, "Creator" + std::to_string(i / 10), "creator" + std::to_string(i / 10), now);
        // A store that keeps the pictures keeps one per name: each gets a copy under a name of its own.
        std::string image = store->KeepsPictures() ? std::to_string(10000000 + i) + picture.name.substr(8)
                                                   : picture.name;
        NewAnimatronic animatronic{"Animatronic " + std::to_string(i + 1),
                                   "A seeded animatronic that waits in the dark, number " + std::to_string(i + 1),
                                   image, i % 2 == 0 ? "English" : "Українська", picture.bytes};
        store->CreateAnimatronic(device, animatronic, now, now, 1 << 30);
    }
    std::cout << "seeded " << count << " animatronics in "
              << (store->KeepsPictures() ? "the database" : dataDir.string()) << '\n';
    return 0;
}
