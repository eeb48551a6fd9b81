#pragma once

#include <cstdint>

namespace Testing {

// 64-bit FNV-1a, the hash by which the reference scripts of tests/data record
// decoded pixels: fed byte by byte in the order a script writes them.
class Fnv1a {
  public:
    void Add(std::uint8_t byte) { value_ = (value_ ^ byte) * 0x100000001B3; }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325;
};

}  // namespace Testing
