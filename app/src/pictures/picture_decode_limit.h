#pragma once

namespace quelmar {

/**
 * @brief The one limit on the memory a decoded picture may take, for every picture reader of the
 * process (the photo library, the photo encoder, the picture cache).
 *
 * Qt's own default, 128 MiB, refuses a 48-megapixel phone photo (192 MiB at 4 bytes a pixel).
 */
struct PictureDecodeLimit {
    /** In MiB: 100 megapixels at 4 bytes each, above the 48 to 61 megapixels of phone and camera photos. */
    static constexpr int megabytes = 400;

    /** Sets the limit for the whole process; start-up does, before any picture is read. */
    static void apply();
};

} // namespace quelmar
