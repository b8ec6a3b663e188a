// pivot/fields/level.h: one level of a hierarchy: an item of a source, or a grouping of its dates.
#pragma once

#include "abi/pivot/control_objects.h"
#include "runtime/handle.h"
#include "runtime/values/procedure_call.h"
#include "runtime/values/value.h"

namespace zo {

class CDescriptionChampTCD;
class CRegroupementDateTCD;

enum class EGenreNiveau : uint32_t { Description = 1, Regroupement = 2 };

class CNiveauTCD : public CCiblePoignee {
public:
    std::u16string masque;
    CValeurVM borneInferieure, borneSuperieure;
    CAppelProcedure procedureAffichage;
    bool bCroissant = true;
    uint32_t option = 0;

    virtual ~CNiveauTCD() = default;

    virtual EGenreNiveau nGetGenre() const = 0;
    virtual CDescriptionChampTCD* pclCommeDescription() { return nullptr; }
    virtual CRegroupementDateTCD* pclCommeRegroupement() { return nullptr; }
    /// The level itself, or the description that it groups.
    virtual CDescriptionChampTCD& Description() = 0;

    /// `Jour` for a date that is not grouped.
    virtual ENiveauDate eNiveauDate() const = 0;
    bool bEstDate() const { return eNiveauDate() == ENiveauDate::Jour; }
    bool bEstAnnee() const { return eNiveauDate() == ENiveauDate::Annee; }

    /// Turns a value of the description into the member of this level.
    virtual void CalculeCle(CValeurVM&) const {}
    virtual std::u16string Formate(const CValeurVM& membre, IServiceFormat* format) = 0;
    /// `autre` is of the same kind.
    virtual bool bEgal(const CNiveauTCD& autre) const = 0;

    virtual void Ecrit(CFluxMemoire& flux) const = 0;
    virtual bool bLit(CFluxMemoire& flux) = 0;
    /// After the record of `modele`, a level of the same kind, was read into this one, takes what the record does not
    /// hold, so that a copy made through the record is a whole copy.
    virtual void ReprendNonStocke(const CNiveauTCD& modele) = 0;

protected:
    // The stored bounds are followed by a text that is no longer used.
    void EcritBornes(CFluxMemoire& flux) const;
    void LitBornes(CFluxMemoire& flux);
    /// Takes what both kinds store from a level that was read apart.
    void AdopteStocke(CNiveauTCD&& lu) noexcept;
};

/// Without a format service, the date's own text.
std::u16string AppliqueMasque(std::u16string_view date, std::u16string_view masque, IServiceFormat* format);

inline constexpr std::u16string_view kMasqueDateSysteme = u"UseSystemMask";

}  // namespace zo
