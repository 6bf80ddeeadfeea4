// A translation catalog of a few texts, installed for the life of the object: core words its
// texts through it as it would through the windows' catalog.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/text/Messages.h"

namespace kvalitor::fakes {

class FakeTextCatalog : public TextCatalog {
public:
    // (context, English source) -> translation (UTF-8).
    using Texts = std::map<std::pair<std::string, std::string>, std::string>;

    explicit FakeTextCatalog(Texts given) : texts(std::move(given)) {
        previous = InstallTextCatalog(this);
    }
    ~FakeTextCatalog() override { InstallTextCatalog(previous); }
    FakeTextCatalog(const FakeTextCatalog&) = delete;
    FakeTextCatalog& operator=(const FakeTextCatalog&) = delete;

    std::string Translate(const char* context, const char* source) const override {
        const auto it = texts.find({context, source});
        return it == texts.end() ? std::string(source) : it->second;
    }

private:
    Texts texts;
    const TextCatalog* previous = nullptr;
};

} // namespace kvalitor::fakes
