// ooxml/wordml/formatting/resolved_format.h: an element's character format, for a reader that wants most of it.
#pragma once

#include "ooxml/wordml/formatting/run_walk.h"

namespace zo {

/// Answers as the element's own format does, but walks once rather than once a property. It remembers where each
/// property comes from, so it must not outlive the next change to the document. It cannot be written to.
class CFormatCaractereFige final : public IFormatCaractereResolu {
public:
    /// A query with another scope than `portee` walks again.
    explicit CFormatCaractereFige(CElementOOXML& element, EPortee portee = EPortee::Effective,
                                  const CElementW_lvl* libelle = nullptr)
        : m_element(element),
          m_portee(portee),
          m_pLibelle(libelle),
          m_sources(ChercheSourcesCaractere(element, portee, libelle)) {}

    bool bEstDefini(EProprieteCaractere propriete, EPortee portee = EPortee::Effective) const override {
        return piSource(propriete, portee) != nullptr;
    }
    ValeurCaractere GetValeurCaractere(EProprieteCaractere propriete,
                                       EPortee portee = EPortee::Effective) const override {
        const IFormatCaractere* source = piSource(propriete, portee);
        return source ? source->GetValeurCaractere(propriete) : ValeurParDefaut(propriete);
    }
    ITrame* piGetTrame(EPortee portee = EPortee::Effective) const override {
        const IFormatCaractere* source = piSource(EProprieteCaractere::Trame, portee);
        return source ? source->piGetTrame() : nullptr;
    }
    CElementOOXML* pclGetElement() override { return &m_element; }

private:
    const IFormatCaractere* piSource(EProprieteCaractere propriete, EPortee portee) const {
        return portee == m_portee ? m_sources[nRangDe(propriete)]
                                  : pclChercheFormatEffectif(m_element, propriete, portee, m_pLibelle);
    }

    CElementOOXML& m_element;
    EPortee m_portee;
    const CElementW_lvl* m_pLibelle;
    SourcesCaractere m_sources;
};

}  // namespace zo
