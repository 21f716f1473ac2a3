/*
 * Standing budgets form a stack linked through outer_, so they must go in reverse order of
 * construction; Fits and Take use the innermost.
 */
#include "platform/picture_budget.h"

namespace plat {

namespace {

constexpr std::uint64_t kBytesPerPixel = 4;

PictureBudget*& Standing() {
    static PictureBudget* budget = nullptr;
    return budget;
}

}  // namespace

PictureBudget::PictureBudget(std::uint64_t bytes) : left_(bytes), outer_(Standing()) {
    Standing() = this;
}

PictureBudget::~PictureBudget() { Standing() = outer_; }

bool PictureBudget::Fits(std::size_t pixels) {
    const PictureBudget* b = Standing();
    // Dividing what is left avoids overflow in pixels * 4: with 10 bytes left, 2 pixels fit, 3 do
    // not.
    return b == nullptr || pixels <= b->left_ / kBytesPerPixel;
}

void PictureBudget::Take(std::size_t pixels) {
    PictureBudget* b = Standing();
    if (b == nullptr) return;
    const std::uint64_t bytes = pixels * kBytesPerPixel;
    // Stops at 0, since an unsigned difference would wrap to a huge budget.
    b->left_ = bytes < b->left_ ? b->left_ - bytes : 0;
}

}  // namespace plat
