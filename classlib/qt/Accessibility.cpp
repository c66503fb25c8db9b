// What assistive technology (a screen reader) learns of the forms and their controls: a
// form is a dialog named by its caption, a radio button is a radio button although the
// library rather than Qt keeps the group exclusive, a spin edit reports the number it
// shows, and an edit or spin edit is named by the label that stands for it.
#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

#include "Accessibility.h"
#include "Widgets.h"

namespace cl::backend::qt {

namespace {

class FormAccessible : public QAccessibleWidget {
  public:
    explicit FormAccessible(FormWidget* form)
        : QAccessibleWidget(form, form->border == BorderStyle::Dialog ? QAccessible::Dialog : QAccessible::Window) {}
};

class RadioButtonAccessible : public QAccessibleWidget {
  public:
    explicit RadioButtonAccessible(RadioButtonControl* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) button()->click();
        else QAccessibleWidget::doAction(action);
    }

  private:
    RadioButtonControl* button() const { return static_cast<RadioButtonControl*>(widget()); }
};

// The library owns the value and its range; the spin edit shows the value as its text.
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SpinEditAccessible(SpinEditControl* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return spin()->edit()->text();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override {
        bool isNumber = false;
        const int value = spin()->edit()->text().trimmed().toInt(&isNumber);
        return isNumber ? QVariant(value) : QVariant();
    }
    // As if the user typed it: the library reads and bounds it as it does typed text.
    void setCurrentValue(const QVariant& value) override { spin()->edit()->setText(value.toString()); }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    SpinEditControl* spin() const { return static_cast<SpinEditControl*>(widget()); }
};

QAccessibleInterface* InterfaceOf(const QString&, QObject* object) {
    if (auto* form = qobject_cast<FormWidget*>(object)) return new FormAccessible(form);
    if (auto* radio = qobject_cast<RadioButtonControl*>(object)) return new RadioButtonAccessible(radio);
    if (auto* spin = qobject_cast<SpinEditControl*>(object)) return new SpinEditAccessible(spin);
    return nullptr;
}

bool IsField(const QWidget* widget) {
    return qobject_cast<const EditControl*>(widget) || qobject_cast<const SpinEditControl*>(widget);
}

// The label standing for a field: one that heads it (above it, centred within its width;
// a head names every field of its column, as a table's does), else the nearest one left
// of it on its row with no other control between them. Centres count, as a label may
// size itself to its text.
const QLabel* LabelFor(const QWidget* field, const std::vector<const QLabel*>& labels,
                       const std::vector<QWidget*>& controls) {
    const QRect f = field->geometry();
    const auto nothingBetween = [&](const QRect& l) {
        return std::none_of(controls.begin(), controls.end(), [&](const QWidget* c) {
            const QRect g = c->geometry();
            return c != field && g.center().y() >= f.top() && g.center().y() <= f.bottom() && g.left() > l.right() &&
                   g.right() < f.left();
        });
    };
    const QLabel* head = nullptr;
    const QLabel* left = nullptr;
    for (const QLabel* label : labels) {
        const QPoint centre = label->geometry().center();
        const bool heads = centre.y() < f.top() && centre.x() >= f.left() && centre.x() <= f.right();
        const bool onRow = centre.y() >= f.top() && centre.y() <= f.bottom() && label->geometry().right() < f.left() &&
                           nothingBetween(label->geometry());
        if (heads && (!head || centre.y() > head->geometry().center().y())) head = label;
        if (onRow && (!left || label->geometry().right() > left->geometry().right())) left = label;
    }
    return head ? head : left;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(InterfaceOf);
        return true;
    }();
    (void)installed;
}

void NameFieldsFromLabels(QWidget* form) {
    std::vector<const QLabel*> labels;
    std::vector<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (const auto* label = qobject_cast<const QLabel*>(child)) labels.push_back(label);
        else controls.push_back(child);
    }
    for (QWidget* field : controls) {
        if (!IsField(field)) continue;
        const QLabel* label = LabelFor(field, labels, controls);
        field->setAccessibleName(label ? label->text() : QString());
    }
}

}  // namespace cl::backend::qt
