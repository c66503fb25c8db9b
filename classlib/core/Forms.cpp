/*
 * Builds forms from layout text and runs them as windows. Loading reads the form's own properties,
 * creates its window, then creates the components level by level and last tells each that loading
 * is done. AfterConstruction follows and shows the form if the layout asked for it. From then on
 * the form centres itself on first showing, picks the control to focus, turns dialog keys into
 * clicks and passes media notifications to the player concerned. The form owns the components at
 * every depth, so searches over its component list also reach nested ones.
 */
#include "classlib/Forms.h"

#include "Backend.h"
#include "HandleTable.h"
#include "Showing.h"
#include "classlib/ExtCtrls.h"
#include "classlib/MPlayer.h"
#include "classlib/Menus.h"
#include "classlib/Dialogs.h"
#include "classlib/Spin.h"
#include "classlib/StdCtrls.h"

namespace cl {

backend::FontDesc ToFontDesc(const TFont& font);

TForm::TForm(TComponent* owner) : TControl(owner) {
    font_ = TFont{};
    // A form has no parent form to take a font from; its own is the one that controls with
    // parentFont_ copy.
    parentFont_ = false;
}

TForm::~TForm() {
    DestroyComponents();  // controls go before the window they live on
    if (handle_) {
        handle_table::Remove(handle_);
        backend::DestroyWindow(handle_);
        // Zero tells the base destructor that the window is already gone; otherwise it would
        // remove and destroy it a second time.
        handle_ = 0;
    }
    if (Application) Application->FormDestroyed(this);
}

// The order matters: CreateWindowHandle reads the fields set by the properties, and child controls
// need the form's handle to be created in it. Loaded comes last, when every component exists and
// has its properties.
void TForm::LoadLayout(const std::string& formName, const LayoutBindings& bindings) {
    LayoutObject root = ParseLayout(FindLayoutResource(formName));
    SetName(root.name);
    for (const auto& [property, value] : root.properties) {
        // A name that begins with "On" is taken as an event, whose value names a handler in the
        // bindings; anything else is a property.
        if (property.rfind("On", 0) == 0) BindEvent(property, bindings.FindHandler(value.AsIdentifier()));
        else SetProperty(property, value);
    }
    CreateWindowHandle();
    LoadChildren(root, this, bindings);
    for (TComponent* component : Components()) component->Loaded();
}

// The form owns each component whatever its depth; parent serves only to nest it through
// InsertChild. The direct children of the form skip that call, since ownership already places
// them.
void TForm::LoadChildren(const LayoutObject& object, TComponent* parent, const LayoutBindings& bindings) {
    for (const LayoutObject& child : object.children) {
        TComponent* component = CreateComponent(child.className, this);
        component->SetName(child.name);
        // Each named object in the layout needs a matching field in the bindings, otherwise
        // loading stops here.
        if (!bindings.AssignField(child.name, component))
            throw EComponentError("the form has no field '" + child.name + "' of class " + child.className);
        for (const auto& [property, value] : child.properties) {
            if (property.rfind("On", 0) == 0)
                component->BindEvent(property, bindings.FindHandler(value.AsIdentifier()));
            else
                component->SetProperty(property, value);
        }
        if (parent != this) parent->InsertChild(component);
        // Comes after the properties, which a control only stores, and before the recursion, so an
        // outer control has its window before the inner ones. Components without a window, such as
        // timers, pass by.
        if (auto* control = dynamic_cast<TControl*>(component)) control->CreateHandle(this);
        LoadChildren(child, component, bindings);
    }
}

void TForm::CreateWindowHandle() {
    backend::FormDesc desc;
    desc.name = Name();
    desc.caption = caption_;
    desc.border = borderStyle_ == bsDialog ? backend::BorderStyle::Dialog : backend::BorderStyle::Sizeable;
    desc.systemMenu = hasBorderIcons_;
    desc.color = color_;
    desc.font = ToFontDesc(font_);
    desc.owner = Application ? Application->Handle() : 0;
    int width = Width(), height = Height();
    // A client size counts only if both parts are given, and then replaces Width and Height. With
    // a frame that adds 6 by 28, a client area of 300 by 200 makes a window of 306 by 228. The
    // border and system menu must be in desc by now, as the frame depends on them.
    if (clientWidth_ >= 0 && clientHeight_ >= 0) {
        backend::Rect outer = backend::OuterFromClient(desc, clientWidth_, clientHeight_);
        width = outer.width;
        height = outer.height;
    }
    desc.bounds = {Left(), Top(), width, height};
    handle_ = backend::CreateFormWindow(desc);
    handle_table::Add(handle_, this);
    // Records the outer size, so that Width() and Height() match the window even when the layout
    // gave a client size.
    TControl::SetBounds(Left(), Top(), width, height);
}

void TForm::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TForm::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

// The outer size of an empty client area is the frame alone, so taking it off leaves the client
// width: 306 less a frame of 6 gives 300. ClientHeight does the same for the height.
int TForm::ClientWidth() const {
    backend::FormDesc desc;
    desc.border = borderStyle_ == bsDialog ? backend::BorderStyle::Dialog : backend::BorderStyle::Sizeable;
    desc.systemMenu = hasBorderIcons_;
    return Width() - (backend::OuterFromClient(desc, 0, 0).width);
}

int TForm::ClientHeight() const {
    backend::FormDesc desc;
    desc.border = borderStyle_ == bsDialog ? backend::BorderStyle::Dialog : backend::BorderStyle::Sizeable;
    desc.systemMenu = hasBorderIcons_;
    return Height() - (backend::OuterFromClient(desc, 0, 0).height);
}

void TForm::AfterTextChange() {}

// A form's window is described by the FormDesc in CreateWindowHandle, so there is nothing to add
// to a control's description.
void TForm::Describe(backend::ControlDesc&) const {}

void TForm::ApplyPosition() {
    if (position_ == poDesigned) return;
    backend::Rect area = position_ == poScreenCenter ? backend::PrimaryScreenRect() : backend::DesktopRect();
    // The area's own origin is added because it need not start at zero. A form 400 wide in an area
    // from 0 to 1920 gets a left of (1920 - 400) / 2 = 760.
    SetBounds(area.left + (area.width - Width()) / 2, area.top + (area.height - Height()) / 2, Width(),
              Height());
}

void TForm::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Set before OnShow runs, so a handler that calls SetVisible(true) returns at once instead of
    // starting over.
    visible_ = visible;
    if (visible) {
        // Only the first showing centres the form; hiding and showing it again leaves it where it
        // is. This comes before OnShow, so a handler can still move it.
        if (!shownBefore_) {
            shownBefore_ = true;
            ApplyPosition();
        }
        if (OnShow) OnShow(this);
        const backend::ShowCommand how = ShowCommandNow();
        backend::ShowWindow(handle_, how);
        // Giving a control the focus activates its window: one that comes up without the
        // keyboard has its first control focused by the platform once the user activates it.
        if (TControl* control = ActiveControl(); control && how == backend::ShowCommand::Show)
            backend::SetFocus(control->Handle());
    } else {
        backend::ShowWindow(handle_, backend::ShowCommand::Hide);
    }
    if (Application) Application->FormVisibilityChanged();
}

// A hidden form comes up in front of the others as it shows; one on show is brought there.
void TForm::Show() {
    if (visible_) backend::BringToFront(handle_, ShowCommandNow());
    else SetVisible(true);
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
    TCloseAction action = caHide;
    // The handler may change the action, which stays caHide without one. With caNone the form
    // remains open; with anything else, closing the main form ends the application rather than
    // hiding the form.
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) Application->Terminate();
    else if (action == caHide) Hide();
}

// Picks the visible, focusable control with the lowest tab order, or null if there is none. The
// comparison is strict, so among equals the one created first wins: orders 2, 0, 0 give the second
// control.
TControl* TForm::ActiveControl() const {
    TControl* first = nullptr;
    for (TComponent* component : Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        if (control && control->CanFocus() && control->Visible() && (!first || control->TabOrder() < first->TabOrder()))
            first = control;
    }
    return first;
}

// As in a dialog: Enter presses the focused push button, else the Default button once the
// focused control has taken what was typed in it (a spin edit clamps it, as when the focus
// leaves it for a click on the button); on a form without a Default button it presses the
// focused check box or radio button. Escape presses the Cancel button.
void TForm::DialogKey(TDialogKey key, TControl* focused) {
    // Finds the first visible button for which the given member function returns true, so one
    // search serves both Cancel and Default. Hidden buttons don't answer to keys.
    const auto button = [this](bool (TButton::*role)() const) -> TButton* {
        for (TComponent* component : Components()) {
            auto* candidate = dynamic_cast<TButton*>(component);
            if (candidate && candidate->Visible() && (candidate->*role)()) return candidate;
        }
        return nullptr;
    };
    if (key == TDialogKey::Escape) {
        if (TButton* cancel = button(&TButton::Cancel)) cancel->Click();
    } else if (dynamic_cast<TButton*>(focused)) {
        focused->Click();
    } else if (TButton* defaultButton = button(&TButton::Default)) {
        if (focused) focused->TakeTypedValue();
        defaultButton->Click();
    } else if (focused) {
        focused->Click();
    }
}

// A media player's notification comes to its form's window with the device in lParam.
void TForm::WndProc(TMessage& message) {
    if (message.Msg == mci::MM_MCINOTIFY) {
        for (TComponent* component : Components()) {
            auto* player = dynamic_cast<TMediaPlayer*>(component);
            // Device ids are compared as 32 bits, so the wider LParam is cut down first. Only the
            // matching player is notified.
            if (player && player->DeviceID() == static_cast<std::uint32_t>(message.LParam)) {
                player->Notified();
                return;
            }
        }
    }
    // Also reached by a media notification whose device belongs to no player on this form.
    message.Handled = false;
}

void TForm::AfterConstruction() {
    // LoadLayout has already made the window for a form with a layout; a form built without one
    // gets it here.
    if (!handle_) CreateWindowHandle();
    if (visibleInLayout_) SetVisible(true);
}

void TForm::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "BorderStyle") {
        const std::string& name = value.AsIdentifier();
        if (name == "bsDialog") borderStyle_ = bsDialog;
        else if (name == "bsSizeable") borderStyle_ = bsSizeable;
        else throw EComponentError("unknown border style '" + name + "'");
    } else if (property == "BorderIcons") {
        if (value.kind != LayoutValue::Kind::Set) throw EComponentError("BorderIcons is a set");
        // Only whether the set is empty counts: [] removes the system menu, and any entry keeps
        // it.
        hasBorderIcons_ = !value.items.empty();
    } else if (property == "Color") {
        color_ = value.AsColor();
    } else if (property == "Position") {
        const std::string& name = value.AsIdentifier();
        if (name == "poDesktopCenter") position_ = poDesktopCenter;
        else if (name == "poScreenCenter") position_ = poScreenCenter;
        else if (name == "poDesigned") position_ = poDesigned;
        else throw EComponentError("unknown position '" + name + "'");
    } else if (property == "ClientWidth") {
        clientWidth_ = value.AsInt();
    } else if (property == "ClientHeight") {
        clientHeight_ = value.AsInt();
    } else if (property == "Visible") {
        // Kept apart from visible_, because SetVisible returns early when the state already
        // matches and the form would then never be shown. AfterConstruction acts on it once
        // loading is over.
        visibleInLayout_ = value.AsBool();
    } else if (property == "TabOrder" || property == "ParentFont") {
        // TControl would accept these two, but they concern a control's place on a form, so a form
        // refuses them.
        UnknownProperty(property);
    } else {
        TControl::SetProperty(property, value);
    }
}

void TForm::BindEvent(const std::string& event, const std::any& handler) {
    // The cast throws std::bad_any_cast if the bound handler has another signature than the event.
    if (event == "OnShow") OnShow = std::any_cast<TNotifyEvent>(handler);
    else if (event == "OnClose") OnClose = std::any_cast<TCloseEvent>(handler);
    else UnknownEvent(event);
}

// Maps the class names a layout may use to constructors. The new component is entered in its
// owner's list and deleted with it, so the caller must not delete it as well. A new class needs a
// line here before layouts can name it.
TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    if (className == "TLabel") return new TLabel(owner);
    if (className == "TButton") return new TButton(owner);
    if (className == "TCheckBox") return new TCheckBox(owner);
    if (className == "TRadioButton") return new TRadioButton(owner);
    if (className == "TEdit") return new TEdit(owner);
    if (className == "TCSpinEdit") return new TCSpinEdit(owner);
    if (className == "TOpenDialog") return new TOpenDialog(owner);
    if (className == "TTimer") return new TTimer(owner);
    if (className == "TPopupMenu") return new TPopupMenu(owner);
    if (className == "TMenuItem") return new TMenuItem(owner);
    if (className == "TMediaPlayer") return new TMediaPlayer(owner);
    throw EComponentError("no component class '" + className + "'");
}

}  // namespace cl
