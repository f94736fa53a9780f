#pragma once
// A choice among options. Only the chosen value and the caption are kept; the open list is
// left to a front end. The value stays within the options (0 when there are none).
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string spriteName;
    };

    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

private:
    void Set(int v, bool sendCallback);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
};

}  // namespace engine
