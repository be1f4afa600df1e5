// TextAsset: the text of a file under content/text/ (the localisation table, packaged fallbacks of the server
// configuration), loaded with Resources::Load<TextAsset>(name).
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class TextAsset : public Object {
    BT_OBJECT(TextAsset, Object)
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
    const std::string& name() const override { return name_; }
    const std::string& text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
