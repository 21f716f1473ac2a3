#pragma once
// The decoded bytes one batch of pictures may make in all: each picture has its own limit, and a
// pack of many pictures, each within it, is held to this as well.

#include <cstddef>
#include <cstdint>

namespace plat {

// While a budget stands (one at a time: an inner one counts alone until it goes), every picture
// decoded takes its size, 4 bytes a pixel, from it; one that would take more than is left is
// refused before it is decoded, as a picture that does not decode.
class PictureBudget {
public:
    explicit PictureBudget(std::uint64_t bytes);
    ~PictureBudget();
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    std::uint64_t Left() const { return left_; }

    // For the decoder: whether a picture of `pixels` would fit in the budget that stands (always,
    // when none stands), and what a decoded one takes from it.
    static bool Fits(std::size_t pixels);
    static void Take(std::size_t pixels);

private:
    std::uint64_t left_;
    PictureBudget* outer_;
};

}  // namespace plat
