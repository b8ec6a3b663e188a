// host/services/spelling/spelling_service.h: the spelling component, on hunspell with the system's dictionaries.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "abi/host_spelling.h"

namespace zo::host {

/// Knows English, which is also the user's language, and French. Every word of another language passes.
class SpellingService final : public CObjetRefCompte<ICorrecteurOrtho> {
public:
    SpellingService();
    ~SpellingService() override;

    /// Adds a word to a dictionary for the life of the process, and tells the listeners.
    void learn(uint32_t language, std::u16string_view word);

    bool bEstCaractereMot(uint32_t language, char16_t character) override;
    std::optional<bool> bVerifieMot(uint32_t language, std::u16string_view word) override;
    bool bAjouteEcouteur(IEcouteurCorrecteur& listener) override;
    void RetireEcouteur(IEcouteurCorrecteur& listener) override;

private:
    class Dictionary;

    Dictionary* dictionaryOf(uint32_t language) const;

    const std::unique_ptr<Dictionary> english_;
    const std::unique_ptr<Dictionary> french_;
    std::mutex listenersMutex_;
    std::vector<IEcouteurCorrecteur*> listeners_;
};

}  // namespace zo::host
