// ooxml/wordml/properties/tabs.h: the tab stops of a paragraph.
#pragma once

#include <cstdint>
#include <optional>

#include "ooxml/tree/container.h"
#include "ooxml/values/codes.h"
#include "ooxml/values/forms.h"

namespace zo {

/// Tells one stop from another. A copy of a stop keeps it, so that the stop is found again in a list that an undo put
/// back or that a paragraph took from its style; a new stop has one that no other has.
enum class EIdentiteTabulation : uint64_t { Aucune };

/// What fills the space that a tab leaves.
enum class EPointille : uint8_t { Aucun, Points, Tirets, Souligne, Epais, PointsMedians };

/// What a stop does not set reads as left, no leader and 0.
class ITabulation {
public:
    virtual EGenreTabulation nGetGenre() const = 0;
    virtual void SetGenre(EGenreTabulation genre) = 0;
    virtual EPointille nGetPointille() const = 0;
    virtual void SetPointille(EPointille pointille) = 0;
    /// In micrometres.
    virtual int32_t nGetPosition() const = 0;
    virtual void SetPosition(int32_t microns) = 0;
    virtual CElementOOXML* pclGetElement() = 0;

    /// Where the file puts it: two stops whose micrometres the file holds as the same twips are at one place.
    int32_t nGetPlace() const { return nMicronsVersTwips(nGetPosition()); }

protected:
    ~ITabulation() = default;
};

class CElementW_tab final : public CElementDecrit<CElementW_tab, ETypeElement::W_tab, CElementOOXML, ITabulation> {
public:
    static const STSchema kSchema;

    CElementW_tab() = default;
    /// Another of the same stop, as a step that is redone makes it again.
    explicit CElementW_tab(EIdentiteTabulation arret) : identite(arret) {}

    std::optional<CLongueur<int32_t>> position;  ///< In twips, with the measure that the file gave it in.
    std::optional<EGenreTabulation> genre;
    std::optional<EPointille> pointille;
    /// Kept beside the file, which knows nothing of it.
    EIdentiteTabulation identite = NouvelleIdentite();
    /// The micrometres that the position was given, also beside the file: they answer for as long as they are what
    /// the twips hold, and so until the stop is read again from its file or its twips are changed by another path.
    std::optional<int32_t> microns;

    static EIdentiteTabulation NouvelleIdentite();

    EGenreTabulation nGetGenre() const override { return genre.value_or(EGenreTabulation::Gauche); }
    void SetGenre(EGenreTabulation valeur) override { genre = valeur; }
    EPointille nGetPointille() const override { return pointille.value_or(EPointille::Aucun); }
    void SetPointille(EPointille valeur) override { pointille = valeur; }
    int32_t nGetPosition() const override;
    void SetPosition(int32_t microns) override;
};

/// Its list holds nothing but stops, in the file's order: edits, their undo and the paragraph's format find, insert and
/// take out a stop by its index there. So an alternate content among the stops is replaced by the stops of the branch
/// that it takes, and its other branches are not kept, unlike those of an element whose branches give its fields.
class CElementW_tabs final : public CElementDecrit<CElementW_tabs, ETypeElement::W_tabs, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    /// Null past the last.
    CElementW_tab* pclGetTabulation(size_t indice) const {
        return indice < nGetNombreEnfants() ? Enfant(indice).pclEn<CElementW_tab>() : nullptr;
    }
    /// The schema wants at least one stop.
    bool bDoitEcrire() const override { return nGetNombreEnfants() != 0; }
};

}  // namespace zo
