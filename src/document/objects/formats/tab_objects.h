// document/objects/formats/tab_objects.h: docTabulation, and the array of an owner's tab stops.
#pragma once

#include <memory>

#include "document/formats/tab_stops.h"
#include "document/objects/document_object.h"
#include "module/indexed_collection.h"

namespace zo {

struct STPlaceTabulation {
    CTabulationsDoc tabulations{};
    EIdentiteTabulation arret = EIdentiteTabulation::Aucune;
};

/// Stands for a stop wherever its owner's list holds it: after the stops before it have gone, in the copies that the
/// owner takes of its style's stops, and once undo or redo has brought it back. Remembers what it is given, and answers
/// that while the list holds no such stop. While it does, what it remembers changes only in the steps that change the
/// stop, so that undo and redo take it back and make it again. A change that the history refuses, while a step is under
/// way, says so in `erreur`.
class CDocTabulationVM final : public CObjetDocument<CDocTabulationVM, ETypeModele::DocTabulation, STPlaceTabulation> {
public:
    int32_t nGetAlignement() const;
    void SetAlignement(int32_t genre, CXError& erreur);
    /// The leader, as the character that it repeats.
    CXString sGetPoints() const;
    void SetPoints(const CXString& points, CXError& erreur);
    /// In millimetres.
    double dGetPosition() const;
    void SetPosition(double position, CXError& erreur);

    /// What it says, as a document would hold it.
    STTabulation Valeur() const { return Liee().value_or(Memorisee(*m_memoire)); }

    /// These leave it standing for the same stop.
    void vCopieDepuis(const CDocTabulationVM& source, const STAppel& appel) override;
    /// In a memory of its own: the steps of its stop that share the one that it had would go on changing it.
    void vReinitialise(const STAppel&) override { m_memoire = std::make_shared<STMemoire>(); }

private:
    struct STMemoire {
        int32_t genre = static_cast<int32_t>(EGenreTabulation::Gauche);
        CXString points{};
        double position = 0;
    };

    std::optional<STTabulation> Liee() const { return Cible().tabulations.Lit(Cible().arret); }
    static STTabulation Memorisee(const STMemoire& memoire);
    /// Remembers what `change` makes of the memory, and gives the stop, when there is one, what `prend(stop, apres)`
    /// takes of it.
    template <class Change, class Prend>
    void Ecrit(Change change, Prend prend, CXError& erreur);

    /// Shared with the steps that change it, which may outlive the object. A reset gives it one of its own.
    std::shared_ptr<STMemoire> m_memoire = std::make_shared<STMemoire>();
};

/// The stops of an owner. Adding or removing one while a step is under way is refused, as the history refuses it, and
/// the call's error says so.
class CTableauVMTabulations final : public CCollectionIndexeeVM {
public:
    explicit CTableauVMTabulations(const CCibleFormat& cible)
        : m_tabulations(cible.piGetHistoire(), CTabulationsDoc(cible)) {}

    int64_t vnGetNombre() override { return static_cast<int64_t>(m_tabulations->nGetNombre()); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override;
    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel&) override;
    EStatutVM veSupprime(uint32_t position, const STAppel&) override;

private:
    TLiaison<CTabulationsDoc> m_tabulations;
};

}  // namespace zo
