#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Ui {

// The base of everything a handler can be told about as its sender: forms,
// controls and timers. Tags carry menu numbers and arrow directions.
class TComponent {
  public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

  private:
    std::string name_;
    int tag_ = 0;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state as the handlers receive it.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// Stores a property's new value and tells whether it differs from the old
// one: only a real change repaints or notifies.
template <class T, class U>
bool Assign(T& field, U&& value) {
    if (field == value) {
        return false;
    }
    field = std::forward<U>(value);
    return true;
}

using TNotifyEvent = std::function<void(TComponent* sender)>;
using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;

}  // namespace Ui
