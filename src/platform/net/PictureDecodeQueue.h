// Players' pictures are read (local files) and decoded on a worker thread, so that no frame waits for one: a
// routine awaits the pending picture and takes its surface on the main thread, in a later frame. A pending picture dropped before
// it is done (its image's scene is gone) is never delivered; its pixels are freed by whoever finishes last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/TimedRoutine.h"
#include "platform/picture/PictureDecoder.h"

struct SDL_Surface;

namespace ht {

class PendingPicture : public AsyncOperation {
public:
    struct Job;
    explicit PendingPicture(std::shared_ptr<Job> job);
    ~PendingPicture() override;
    PendingPicture(const PendingPicture&) = delete;
    PendingPicture& operator=(const PendingPicture&) = delete;

    bool IsDone() const override;
    /// Once done: the decoded surface (the caller owns it), or null with Error() saying why.
    SDL_Surface* TakeSurface();
    const std::string& Error() const;

private:
    std::shared_ptr<Job> job_;
    long askedInFrame_;
};

class PictureDecodeQueue {
public:
    /// Queues the bytes for decoding on the picture thread.
    static std::unique_ptr<PendingPicture> Decode(std::string bytes, const PictureLimits& limits);
    /// Queues a local file: read (up to the limits' input bytes) and decoded on the picture thread, so that a
    /// slow disk holds up no frame either.
    static std::unique_ptr<PendingPicture> DecodeFile(std::string path, const PictureLimits& limits);
    /// Pictures queued or decoding now.
    static std::size_t Pending();
};

}  // namespace ht
