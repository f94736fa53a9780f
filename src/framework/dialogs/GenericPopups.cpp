/*
 * Fills and opens a set of simple popups, and registers the builders that create their widgets.
 * Each Show writes its texts and stores its callback before handing over to BasePopup::Show, so
 * the popup opens with its new content. The builders connect buttons to the click handlers, which
 * report the answer through the stored callback and then hide the popup.
 */
#include "framework/dialogs/GenericPopups.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// A popup whose text reference is empty still opens; that text is just skipped.
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.get()) text->SetText(value);
}

}  // namespace

void ConfirmPopup::Show(const std::string& t, const std::string& m, bool overlayFlag, std::function<void()> cb) {
    SetText(title, t);
    SetText(message, m);
    // Replaces the callback of the previous showing; an empty one is allowed and makes OK a plain
    // close.
    OnOKClickCallback = std::move(cb);
    BasePopup::Show(nullptr, overlayFlag, nullptr);
}

void ConfirmPopup::OnOKClick() {
    // The callback runs while the popup is still open. It is called through a copy, because a
    // callback that shows this same popup again would overwrite the member in the middle of its
    // own call.
    if (auto cb = OnOKClickCallback) cb();
    Hide();
}

void QuestionPopup::Show(const std::string& t, const std::string& m, bool overlayFlag, std::function<void(bool)> cb) {
    SetText(title, t);
    SetText(message, m);
    // One callback serves both answers: Yes passes true and No passes false.
    OnButtonClickCallback = std::move(cb);
    BasePopup::Show(nullptr, overlayFlag, nullptr);
}

void QuestionPopup::OnYesClick() {
    if (auto cb = OnButtonClickCallback) cb(true);
    Hide();
}

void QuestionPopup::OnNoClick() {
    // No is reported too, so the caller hears about a refusal and not just about consent.
    if (auto cb = OnButtonClickCallback) cb(false);
    Hide();
}

void InfoPopup::Show(const std::string& t, const std::string& m, bool overlayFlag) {
    SetText(title, t);
    SetText(message, m);
    BasePopup::Show(nullptr, overlayFlag, nullptr);
}

// The three pointers are neither read nor kept, so null is fine for them.
void TemplatePopup::Show(const void*, const void*, const void*, bool overlayFlag) {
    BasePopup::Show(nullptr, overlayFlag, nullptr);
}

void ExamplePopup::Show(const std::string& c) {
    SetText(content, c);
    // Opens with the overlay flag fixed to true, where the other popups here leave that choice to
    // the caller.
    BasePopup::Show(nullptr, true, nullptr);
}

void Loader::Show(const std::string& m, bool overlayFlag) {
    SetText(message, m);
    BasePopup::Show(nullptr, overlayFlag, nullptr);
}

namespace {

// The shared popups: a panel with a title over the message, the answers under it or close at the
// panel's corner.
constexpr screenkit::Spot kConfirmLayout[] = {{"Panel", 0, 30, 920, 620},
                                                {"Title", 0, 250, 800, 90},
                                                {"Message", 0, 70, 860, 220},
                                                {"BtnOk", 0, -190, 340, 130}};
// The answers sit 400 apart and are 340 wide, which leaves a gap of 60 between them.
constexpr screenkit::Spot kQuestionLayout[] = {{"Panel", 0, 30, 920, 620},
                                                 {"Title", 0, 250, 800, 90},
                                                 {"Message", 0, 70, 860, 220},
                                                 {"BtnYes", -200, -190, 340, 130},
                                                 {"BtnNo", 200, -190, 340, 130}};
// The panel reaches 460 to the right and 400 up (60 + 680 / 2); the close button reaches 455 and
// 385, so it stays just inside the corner. Moving or resizing the panel means moving the button as
// well.
constexpr screenkit::Spot kInfoLayout[] = {{"Panel", 0, 60, 920, 680},
                                             {"BtnClose", 400, 330, 110, 110},
                                             {"Title", 0, 210, 640, 90},
                                             {"Message", 0, 0, 860, 280}};
constexpr screenkit::Spot kFrameLayout[] = {{"Panel", 0, 60, 920, 680}, {"BtnClose", 400, 330, 110, 110}};
// Kept apart from the frame spots because TemplatePopup uses the same frame but has no "Content"
// child.
constexpr screenkit::Spot kContentLayout[] = {{"Content", 0, 20, 860, 400}};
constexpr screenkit::Spot kLoaderLayout[] = {{"Panel", 0, 0, 920, 160}, {"Message", 0, 0, 860, 100}};

// A title and its message, centred on the popup's panel.
void AddTitleAndMessage(engine::GameObject& root, engine::Ref<engine::Text>& title, engine::Ref<engine::Text>& message) {
    // Shared by the three popups that have both texts. The references are the popup's own members,
    // so the Show methods later write into the texts created here.
    screenkit::AddBackPanel(root);
    title = VASKPlugins::AddText(root, "Title");
    title->SetFontSize(48);
    screenkit::CentreText(title.get());
    message = VASKPlugins::AddText(root, "Message");
    screenkit::CentreText(message.get());
}

}  // namespace

// Each builder adds its children first and calls LayOut afterwards, since the layout spots refer
// to children by name. A child renamed here must be renamed in its layout table too.
void RegisterGenericPopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<ConfirmPopup>([](engine::GameObject& root, ConfirmPopup& p) {
        // The buttons capture a reference that is tested at click time, not the bare popup
        // pointer, so a click does nothing once the reference is empty.
        engine::Ref<ConfirmPopup> self(&p);
        AddTitleAndMessage(root, p.title, p.message);
        AddButton(root, "BtnOk", [self] { if (self) self->OnOKClick(); });
        screenkit::LayOut(root, kConfirmLayout);
        screenkit::AddLabel("btn_ok", root, "BtnOk");
    });
    RegisterPopupTemplate<QuestionPopup>([](engine::GameObject& root, QuestionPopup& p) {
        engine::Ref<QuestionPopup> self(&p);
        AddTitleAndMessage(root, p.title, p.message);
        AddButton(root, "BtnYes", [self] { if (self) self->OnYesClick(); });
        AddButton(root, "BtnNo", [self] { if (self) self->OnNoClick(); });
        screenkit::LayOut(root, kQuestionLayout);
        // Labels are attached to buttons by name, so they come after the AddButton calls;
        // "btn_yes" is the text key and "BtnYes" the child.
        screenkit::AddLabel("btn_yes", root, "BtnYes");
        screenkit::AddLabel("btn_no", root, "BtnNo");
    });
    RegisterPopupTemplate<InfoPopup>([](engine::GameObject& root, InfoPopup& p) {
        engine::Ref<InfoPopup> self(&p);
        AddTitleAndMessage(root, p.title, p.message);
        // Goes to the inherited close handler, as this popup has no answer to report.
        AddButton(root, "BtnClose", [self] { if (self) self->OnCloseClick(); });
        screenkit::LayOut(root, kInfoLayout);
    });
    // Every popup the player can see has a way out of its own.
    RegisterPopupTemplate<TemplatePopup>([](engine::GameObject& root, TemplatePopup& p) {
        engine::Ref<TemplatePopup> self(&p);
        screenkit::AddBackPanel(root);
        AddButton(root, "BtnClose", [self] { if (self) self->OnCloseClick(); });
        screenkit::LayOut(root, kFrameLayout);
    });
    RegisterPopupTemplate<ExamplePopup>([](engine::GameObject& root, ExamplePopup& p) {
        engine::Ref<ExamplePopup> self(&p);
        screenkit::AddBackPanel(root);
        p.content = AddText(root, "Content");
        screenkit::CentreText(p.content.get());
        AddButton(root, "BtnClose", [self] { if (self) self->OnCloseClick(); });
        screenkit::LayOut(root, kFrameLayout);
        // Second pass for the one child the shared frame layout does not mention.
        screenkit::LayOut(root, kContentLayout);
    });
    // Adds no button, so the loader offers nothing to click; code that shows it should also hide
    // it when the work is done.
    RegisterPopupTemplate<Loader>([](engine::GameObject& root, Loader& p) {
        screenkit::AddBackPanel(root);
        p.message = AddText(root, "Message");
        screenkit::CentreText(p.message.get());
        screenkit::LayOut(root, kLoaderLayout);
    });
}
