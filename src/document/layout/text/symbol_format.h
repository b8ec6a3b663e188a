// document/layout/text/symbol_format.h: the character format of a symbol, which has a font of its own.
#pragma once

#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

/// Answers as the format that it borrows, but for the four faces. It cannot be written to.
class CFormatSymbole final : public IFormatCaractereResolu {
public:
    /// Without a face, the symbol takes those of the format.
    CFormatSymbole(const IFormatCaractereResolu& format, CXString police)
        : m_format(format), m_sPolice(std::move(police)) {}

    bool bEstDefini(EProprieteCaractere propriete, EPortee portee) const override {
        return m_format.bEstDefini(propriete, portee);
    }
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete, EPortee portee) const override {
        if (bEstPolice(propriete) && !m_sPolice.empty()) return m_sPolice;
        return m_format.GetValeurCaractere(propriete, portee);
    }
    ITrame* piGetTrame(EPortee portee) const override { return m_format.piGetTrame(portee); }

private:
    const IFormatCaractereResolu& m_format;
    CXString m_sPolice;
};

}  // namespace zo
