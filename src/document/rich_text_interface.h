// document/rich_text_interface.h: the editing operations of one story, as the host and the document see them.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/ref.h"

namespace zo {

class ITexteRiche : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 16; }  // 2
    /// A negative start stands for the end of the story.
    virtual void RemplaceTexte(std::u16string_view texte, int32_t debut, int32_t longueur, uint32_t drapeaux) = 0;  // 3

    /// Its holder is being destroyed.
    virtual void Detache() = 0;

protected:
    ~ITexteRiche() = default;
};

}  // namespace zo
