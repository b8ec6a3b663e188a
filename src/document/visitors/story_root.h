// document/visitors/story_root.h: where the walk of a story begins, and the events that frame it.
#pragma once

#include <variant>

#include "abi/ref.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/wordml/body/story.h"

namespace zo {

/// Stands for the story of an element, a text box's content, as a sub-document. It may outlive the element.
class CNoeudRenvoiHistoire final : public CObjetRefCompte<> {
public:
    explicit CNoeudRenvoiHistoire(IConteneurHistoire& histoire) : m_cible(&histoire.Blocs()) {}

    /// Both are null once the story is destroyed. A walk goes through `CRacineHistoire`, which frames it with the
    /// node's own events and stops when the story is gone.
    IConteneurHistoire* pclGetHistoire() const;
    CPartieOOXML* pclGetPartie() const;

private:
    Poignee<CConteneurOOXML> m_cible;
};

/// A borrowed view of a story: the body of a package, a header or footer, a sub-document, or bare blocks, which no
/// event frames. Each of them converts to it.
class CRacineHistoire {
public:
    /// No story: its walk sends nothing.
    CRacineHistoire() = default;
    CRacineHistoire(CPaquetDocx& paquet) : m_racine(&paquet) {}
    CRacineHistoire(IReferenceEntetePied& reference) : m_racine(&reference) {}
    CRacineHistoire(CNoeudRenvoiHistoire& renvoi) : m_racine(&renvoi) {}
    CRacineHistoire(IConteneurHistoire& histoire) : m_racine(&histoire) {}

    /// Null when the root leads nowhere.
    IConteneurHistoire* pclGetHistoire() const;
    /// Null unless it is a header or a footer.
    IReferenceEntetePied* pclGetReference() const { return pclEn<IReferenceEntetePied>(); }
    /// Null unless it is the body of a package, which it answers without reading the package.
    CPaquetDocx* pclGetPaquet() const { return pclEn<CPaquetDocx>(); }
    /// The positions that the story covers, its last paragraph mark included.
    uint32_t nGetLongueur() const;

    EVisite nAccepteVisiteur(IVisiteurDocument& visiteur) const {
        return nEncadre(visiteur, [&](IConteneurHistoire& histoire) { return histoire.nVisiteBlocs(visiteur, 0); });
    }
    /// Sends the story's own begin and end events, and between them has `contenu(histoire)` walk what it wants.
    template <class Contenu>
    EVisite nEncadre(IVisiteurDocument& visiteur, Contenu contenu) const {
        IConteneurHistoire* histoire = pclGetHistoire();
        if (!histoire) return nVisiteSansHistoire(visiteur);
        return nVisiteEncadree(
            nDebut(visiteur), [&] { return contenu(*histoire); }, [&] { return nFin(visiteur); });
    }

private:
    template <class Racine>
    Racine* pclEn() const {
        Racine* const* racine = std::get_if<Racine*>(&m_racine);
        return racine ? *racine : nullptr;
    }
    EVisite nDebut(IVisiteurDocument& visiteur) const;
    EVisite nFin(IVisiteurDocument& visiteur) const;
    EVisite nVisiteSansHistoire(IVisiteurDocument& visiteur) const;

    std::variant<IConteneurHistoire*, CPaquetDocx*, IReferenceEntetePied*, CNoeudRenvoiHistoire*> m_racine;
};

}  // namespace zo
