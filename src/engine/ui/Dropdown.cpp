/*
 * Keeps a chosen index within the option list and mirrors that option into the caption text and
 * image. Changes to the options, the value or the caption objects all go through
 * RefreshShownValue.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Reset directly rather than through Set, so onValueChanged does not run.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
    // With three options a request for 7 becomes 2; with none, the range collapses to 0.
    const int last = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
    const int clamped = Mathf::Clamp(v, 0, last);
    if (clamped == value_) return;
    value_ = clamped;
    // The caption is updated before the callback, so listeners see it already matching the new
    // value.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_.Reset(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_.Reset(i);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText_.get()) t->SetText(shown ? shown->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(shown ? shown->spriteName : std::string());
        // An option without a sprite name, or no option at all, hides the image.
        i->SetEnabled(shown && !shown->spriteName.empty());
    }
}

}  // namespace engine
