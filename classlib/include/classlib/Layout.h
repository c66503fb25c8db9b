// Form layouts: text resources in forms/, embedded at build time and read when a form
// is constructed. A layout names each component with its class, its properties and the
// handlers bound to its events:
//
//   object Form1: TForm1
//     Caption = 'text'
//     Font.Height = -12
//     BorderIcons = []
//     object Label1: TLabel
//       Left = 48
//       OnClick = Label1Click
//     end
//   end
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cl {

class TComponent;
class TObject;

struct LayoutValue {
    enum class Kind { Integer, String, Identifier, Set };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;               // String (UTF-8) or Identifier
    std::vector<std::string> items; // Set

    int AsInt() const;
    const std::string& AsString() const;
    const std::string& AsIdentifier() const;
    bool AsBool() const;
    std::uint32_t AsColor() const;  // clYellow, clBtnFace, clWindowText or a number
};

struct LayoutObject {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, LayoutValue>> properties;
    std::vector<LayoutObject> children;
    int line = 0;
};

// Throws EComponentError with the line number for text that is not a layout.
LayoutObject ParseLayout(std::string_view text);
// The embedded layout's text of a form by its name ("Form1"); throws when there is none.
std::string FindLayoutResource(const std::string& formName);

// What a form hands to its layout: its component fields and its event handlers by name.
// The templates only adapt their arguments: what every binding does is done once, in
// AddField and AddHandler, so a form with seventy fields does not grow seventy copies.
class LayoutBindings {
  public:
    template <class T>
    LayoutBindings& Field(const char* name, T*& field) {
        return AddField(name, &field, [](TComponent* component, void* boundField) {
            T*& typed = *static_cast<T**>(boundField);
            typed = dynamic_cast<T*>(component);
            return typed != nullptr;
        });
    }
    template <class Form, class... Args>
    LayoutBindings& Handler(const char* name, Form* form, void (Form::*method)(Args...)) {
        return AddHandler(name, std::function<void(Args...)>(
                                    [form, method](Args... args) { (form->*method)(std::forward<Args>(args)...); }));
    }

    bool AssignField(const std::string& name, TComponent* component) const;
    const std::any& FindHandler(const std::string& name) const;

  private:
    // Sets the field behind `boundField` to the component when it is of the field's
    // class; false when it is not.
    using FieldAssigner = bool (*)(TComponent* component, void* boundField);
    struct BoundField {
        void* field;
        FieldAssigner assign;
    };
    LayoutBindings& AddField(const char* name, void* field, FieldAssigner assign);
    LayoutBindings& AddHandler(const char* name, std::any handler);

    std::map<std::string, BoundField, std::less<>> fields_;
    std::map<std::string, std::any, std::less<>> handlers_;
};

// Creates a component of a class a layout names, owned by the form; throws for a class
// the library does not have.
TComponent* CreateComponent(const std::string& className, TComponent* owner);

}  // namespace cl
