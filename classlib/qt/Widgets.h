// The Qt widgets behind forms and controls, each reporting to the library what the
// user did, and leaving the decisions (check state, spin values) to it.
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "QtBackend.h"

namespace cl::backend::qt {

class FormWidget : public QWidget {
    Q_OBJECT
  public:
    explicit FormWidget(const FormDesc& desc);
    Frame frame;
    BorderStyle border;
    std::uint32_t faceColor;  // the layout's, see kSystemColor
    bool ownEnabled = true;  // the library's say; input is blocked by modal boxes anyway

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Check boxes and radio buttons do not change their own state: the library decides it.
// Enter and Escape pass on to their form.
class CheckBoxControl : public QCheckBox {
    Q_OBJECT
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class RadioButtonControl : public QRadioButton {
    Q_OBJECT
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

class EditControl : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The arrows only report a step: the library owns the value and the text, so the box
// never meets an end of its range and never rewrites what the user typed.
class SpinEditControl : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit SpinEditControl(QWidget* parent);
    QLineEdit* edit() const { return lineEdit(); }
    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace cl::backend::qt
