#include "platform/net/PictureDecodeQueue.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Time.h"
#include "platform/net/PictureCodec.h"

namespace ht {

struct PendingPicture::Job {
    std::string file;  // a local file to read first, when set
    std::string bytes;
    PictureLimits limits;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    SDL_Surface* surface = nullptr;  // written by the worker before `done`, read after it
    std::string error;

    ~Job() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

// Reads at most `max` bytes of a regular file, in pieces (its size may change while it is read); false with a
// reason otherwise.
bool ReadLocalFile(const std::string& path, std::uint64_t max, std::string& bytes, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        error = std::filesystem::exists(path, failed) ? "'" + path + "' is not a picture file"
                                                      : "cannot open the file '" + path + "'";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file '" + path + "'";
        return false;
    }
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > max) {
            error = "the picture is larger than " + std::to_string(max) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read the file '" + path + "'";
        return false;
    }
    return true;
}

// Two threads: a dozen pictures at once still leave cores for the frame, and at most two decoders' buffers
// are alive at a time.
constexpr int kWorkers = 2;

class Workers {
public:
    Workers() {
        for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void Push(std::shared_ptr<PendingPicture::Job> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_one();
    }
    std::size_t Pending() const { return pending_.load(); }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<PendingPicture::Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!job->abandoned.load() &&
                (job->file.empty() || ReadLocalFile(job->file, job->limits.maxInputBytes, job->bytes, job->error)))
                job->surface = PictureCodec::Decode(job->bytes, job->error, job->limits);
            job->bytes.clear();
            job->bytes.shrink_to_fit();
            job->done.store(true, std::memory_order_release);
            --pending_;
            // SDL keeps its error text per thread; this thread is not SDL's, so it lets go of it itself.
            SDL_TLSCleanup();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PendingPicture::Job>> queue_;
    std::vector<std::thread> threads_;
    std::atomic<std::size_t> pending_{0};
    bool stopping_ = false;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

PendingPicture::PendingPicture(std::shared_ptr<Job> job) : job_(std::move(job)), askedInFrame_(Time::frameCount) {}

PendingPicture::~PendingPicture() {
    if (job_) job_->abandoned.store(true);
}

// Never in the frame that asked, however fast the decoder: a picture always arrives in a later frame.
bool PendingPicture::IsDone() const {
    return Time::frameCount > askedInFrame_ && job_->done.load(std::memory_order_acquire);
}

SDL_Surface* PendingPicture::TakeSurface() {
    if (!IsDone()) return nullptr;
    SDL_Surface* surface = job_->surface;
    job_->surface = nullptr;
    return surface;
}

const std::string& PendingPicture::Error() const {
    static const std::string kNotYet = "the picture is still decoding";
    return IsDone() ? job_->error : kNotYet;
}

namespace {
std::unique_ptr<PendingPicture> Queue(std::string bytes, std::string file, const PictureLimits& limits) {
    auto job = std::make_shared<PendingPicture::Job>();
    job->bytes = std::move(bytes);
    job->file = std::move(file);
    job->limits = limits;
    TheWorkers().Push(job);
    return std::make_unique<PendingPicture>(std::move(job));
}
}  // namespace

std::unique_ptr<PendingPicture> PictureDecodeQueue::Decode(std::string bytes, const PictureLimits& limits) {
    return Queue(std::move(bytes), {}, limits);
}

std::unique_ptr<PendingPicture> PictureDecodeQueue::DecodeFile(std::string path, const PictureLimits& limits) {
    return Queue({}, std::move(path), limits);
}

std::size_t PictureDecodeQueue::Pending() { return TheWorkers().Pending(); }

}  // namespace ht
