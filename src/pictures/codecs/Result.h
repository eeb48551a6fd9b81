#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Codecs {

// Why a file could not be read, in the words the program uses for it.
struct Failure {
    std::string message;
    // The decoder's own words for it, where the message is only a number; empty otherwise. For
    // the editors' tools: the program shows the message alone.
    std::string detail = {};
};

// What a reader returns: the value it read, or the failure that stopped it. Readers of disc files
// report damage this way instead of throwing, so that no damaged file can unwind through code
// that did not expect it.
template <typename T>
class Result {
  public:
    // Implicit, so that a reader can simply return a value or a Failure.
    Result(T value) : content_(std::move(value)) {}
    Result(Failure failure) : content_(std::move(failure)) {}

    bool Ok() const { return content_.index() == 0; }

    // Only for a result that is Ok().
    const T& Value() const& { return std::get<0>(content_); }
    T&& Value() && { return std::get<0>(std::move(content_)); }

    // Only for a result that is not Ok().
    const std::string& Message() const { return std::get<1>(content_).message; }
    const std::string& Detail() const { return std::get<1>(content_).detail; }

  private:
    std::variant<T, Failure> content_;
};

}  // namespace Codecs
