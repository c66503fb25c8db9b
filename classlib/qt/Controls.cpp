// Controls are child widgets of their form, placed where the layout says.
#include <algorithm>
#include <vector>

#include "Accessibility.h"
#include "Widgets.h"

namespace cl::backend {

using namespace qt;

namespace qt {

namespace {

// The sink is given the control's handle, the same value CreateControl returned for it, and not a
// Qt pointer.
void ReportClick(const QObject* control) {
    const Handle handle = ToHandle(control);
    Deliver([&](EventSink& sink) { sink.ControlClicked(handle); });
}

void ReportFocusLost(const QObject* control) {
    const Handle handle = ToHandle(control);
    Deliver([&](EventSink& sink) { sink.FocusLost(handle); });
}

// Tab order follows the layouts' TabOrder, whatever order the controls came in.
void PlaceInTabOrder(QWidget* form) {
    // Labels drop out here, as their focus policy lacks Qt::TabFocus. Only direct children count,
    // so the line edit inside a spin edit is not ordered on its own.
    std::vector<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus) controls.push_back(child);
    }
    // Stable, so controls with an equal tabOrder keep the order they have among the form's
    // children. With A, B, C at 2, 0, 1 the loop below links B to C, then C to A.
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        return a->property("tabOrder").toInt() < b->property("tabOrder").toInt();
    });
    for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

}  // namespace

void EditControl::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ReportFocusLost(this);
}

SpinEditControl::SpinEditControl(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

// Changes no value itself: it reports a direction and leaves the number to the sink. The size of
// the step is dropped, so Page Up, which asks for 10 steps, arrives as 1, and -10 as -1.
void SpinEditControl::stepBy(int steps) {
    if (steps == 0) return;
    const Handle handle = ToHandle(this);
    const int delta = steps > 0 ? 1 : -1;
    Deliver([&](EventSink& sink) { sink.SpinClicked(handle, delta); });
}

void SpinEditControl::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    ReportFocusLost(this);
}

}  // namespace qt

namespace {

QWidget* NewControl(QWidget* form, const ControlDesc& desc) {
    const QString text = ToQString(desc.text);
    switch (desc.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, form);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment align = desc.align == HorizontalAlign::Center  ? Qt::AlignHCenter
                              : desc.align == HorizontalAlign::Right ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
        align |= desc.layout == VerticalAlign::Center   ? Qt::AlignVCenter
                 : desc.layout == VerticalAlign::Bottom ? Qt::AlignBottom
                                                        : Qt::AlignTop;
        label->setAlignment(align);
        return label;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, form);
        button->setAutoDefault(true);  // Enter presses the focused button
        QObject::connect(button, &QPushButton::clicked, [button] { ReportClick(button); });
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBoxControl(text, form);
        box->setChecked(desc.checked);
        // Qt emits clicked for a click but not for setChecked, so a state set through SetChecked
        // does not come back as a ControlClicked event.
        QObject::connect(box, &QCheckBox::clicked, [box] { ReportClick(box); });
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new RadioButtonControl(text, form);
        // By default Qt unchecks the other radio buttons of the same parent when one is checked;
        // with this off, checking one leaves the others as they are.
        radio->setAutoExclusive(false);
        radio->setChecked(desc.checked);
        QObject::connect(radio, &QRadioButton::clicked, [radio] { ReportClick(radio); });
        return radio;
    }
    case ControlKind::Edit: return new EditControl(text, form);
    case ControlKind::SpinEdit: {
        auto* spin = new SpinEditControl(form);
        spin->edit()->setText(text);
        return spin;
    }
    }
    return nullptr;
}

}  // namespace

// Returns 0 when the parent is not a form or the kind has no case in NewControl.
Handle CreateControl(Handle parentForm, const ControlDesc& desc) {
    auto* form = As<FormWidget>(parentForm);
    if (!form) return 0;
    QWidget* control = NewControl(form, desc);
    if (!control) return 0;
    // Must be set before PlaceInTabOrder runs, which reads it from each child; a missing property
    // would sort as 0.
    control->setProperty("tabOrder", desc.tabOrder);
    control->setGeometry(desc.bounds.left, desc.bounds.top, desc.bounds.width, desc.bounds.height);
    const Handle handle = Register(control);
    SetFont(handle, desc.font);
    control->setVisible(desc.visible);
    // Both work on the whole form again after each new control, so a control that comes late still
    // finds its place among the earlier ones.
    PlaceInTabOrder(form);
    NameFieldsFromLabels(form);
    return handle;
}

void SetChecked(Handle control, bool checked) {
    if (auto* button = As<QAbstractButton>(control)) button->setChecked(checked);
}

bool IsChecked(Handle control) {
    auto* button = As<QAbstractButton>(control);
    return button && button->isChecked();
}

}  // namespace cl::backend
