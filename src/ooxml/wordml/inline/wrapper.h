// ooxml/wordml/inline/wrapper.h: the elements that mark out content without a meaning of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "ooxml/tree/container.h"
#include "ooxml/tree/schema.h"

namespace zo {

enum class EEnveloppe : uint8_t { SmartTag, CustomXml, Dir, Bdo };

/// A smart tag, custom XML, or a mark of direction: its content is the content of the element that holds it, made as
/// that one would make it, and its children take part in the document's events without events of its own. It counts
/// as an element that the model keeps as it was read; its properties and attributes are written back unchanged, and
/// the text of a direction mark keeps the order in which it is stored.
class CElementEnveloppe final : public CElementDecrit<CElementEnveloppe, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    explicit CElementEnveloppe(EEnveloppe genre) : CElementDecrit(ETypeElement::Inconnu), m_eGenre(genre) {}

    std::string_view pszGetNom() const override;
    EEspaceNoms eGetEspaceNoms() const override { return EEspaceNoms::W; }
    /// The holder must be attached, as it is while it is read.
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    /// Tracked changes in it are accepted, as in its holder.
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    EEnveloppe m_eGenre;
};

/// The wrappers, wherever the content that they hold may stand: `Famille(kEnveloppes)` in a table of children.
extern const FamilleEnfants kEnveloppes;

/// The properties of custom XML or a smart tag, which its holder keeps as it read them, and the end properties of a
/// content control.
bool bProprietesEnveloppe(const CElementOOXML& enfant);

/// Whether an element stands among its holder's content only to mark it out: a wrapper, or a content control or its
/// content. The walks that look for rows, cells or runs read through it.
bool bEstEnveloppe(const CElementOOXML& element);

/// The children of one kind, with those that the wrappers among them hold at any depth, in their order: the rows of a
/// table, or the cells of a row, as the grid has them.
template <class Element>
void AjouteAvecEnveloppes(const CConteneurOOXML& conteneur, std::vector<Element*>& elements) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (auto* element = enfant->pclEn<Element>()) {
            elements.push_back(element);
        } else if (bEstEnveloppe(*enfant)) {
            AjouteAvecEnveloppes(*enfant->pclEn<CConteneurOOXML>(), elements);
        }
    }
}

/// Whether one of the children of that kind, or of those that the wrappers among them hold, passes `test`: the walk
/// stops at the first that does.
template <class Element, class Test>
bool bUnAvecEnveloppes(const CConteneurOOXML& conteneur, const Test& test) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (const auto* element = enfant->pclEn<Element>()) {
            if (test(*element)) return true;
        } else if (bEstEnveloppe(*enfant) && bUnAvecEnveloppes<Element>(*enfant->pclEn<CConteneurOOXML>(), test)) {
            return true;
        }
    }
    return false;
}

template <class Element>
std::vector<Element*> ElementsAvecEnveloppes(const CConteneurOOXML& conteneur) {
    std::vector<Element*> elements;
    AjouteAvecEnveloppes(conteneur, elements);
    return elements;
}

}  // namespace zo
