#pragma once

#include <map>
#include <vector>

#include "ui/TCursorImage.h"

namespace Ui {

class TForm;

// The primary screen, the cursor table and the program's forms.
class TScreen {
  public:
    int Width() const;
    int Height() const;

    // The cursor stored under a number, or an empty handle; a number
    // without an entry shows the standard arrow.
    TCursorHandle Cursors(int number) const;
    // Storing removes whatever the slot held; an empty handle then leaves
    // the slot without an entry. Every form shows the change at once.
    void SetCursors(int number, TCursorHandle handle);

    const std::vector<TForm*>& Forms() const { return forms_; }

  private:
    friend class TForm;
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

    std::map<int, TCursorHandle> cursors_;
    std::vector<TForm*> forms_;
};

TScreen& Screen();

}  // namespace Ui
