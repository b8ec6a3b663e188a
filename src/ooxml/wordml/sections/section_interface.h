// ooxml/wordml/sections/section_interface.h: a section as the model and the layout see it, in micrometres.
#pragma once

#include <optional>

#include "ooxml/wordml/sections/columns.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/sections/page_setup.h"

namespace zo {

enum class EGenrePage : uint8_t {
    PremiereImpaire = 0,  ///< The first page of a section, on an odd number.
    PremierePaire = 1,
    Paire = 2,
    Impaire = 3,
    Toutes = 4,  ///< Only as an answer: one header serves even and odd pages.
};

struct STTaillePage {
    int32_t largeur = 0;
    int32_t hauteur = 0;

    bool operator==(const STTaillePage&) const = default;
};

struct STRectangleMarges {
    int32_t gauche = 0;
    int32_t haut = 0;
    int32_t droite = 0;
    int32_t bas = 0;

    bool operator==(const STRectangleMarges&) const = default;
};

/// What `CElementW_sectPr` shows of a section to the model, the layout and the visitors.
class ISectionDocument {
public:
    /// The `w:sectPr`.
    virtual CElementOOXML* pclGetElement() = 0;

    // The page. What a section does not say is as in a new document.

    virtual STTaillePage GetTaillePage() const = 0;
    virtual void SetTaillePage(STTaillePage taille) = 0;
    virtual STMargesPage GetMarges() const = 0;
    virtual void SetMarges(const STMargesPage& marges) = 0;
    /// As the section holds them: the gutter, which the text also leaves, is apart.
    virtual STRectangleMarges GetRectangleMarges() const;
    /// Keeps the header, footer and gutter distances.
    virtual void SetRectangleMarges(const STRectangleMarges& rectangle);
    /// What the layout adds to the header's band; a document's sections ask for nothing more.
    virtual int32_t nGetDistanceSupplementaire() const { return 0; }
    virtual EOrientation nGetOrientation() const = 0;
    virtual void SetOrientation(EOrientation orientation) = 0;
    /// Never `Aucun`.
    virtual EDebutSection nGetTypeDebut() const = 0;
    virtual void SetTypeDebut(EDebutSection debut) = 0;
    virtual CElementW_Bordure* pclGetBordurePage(ECoteBordure cote) const = 0;

    // Headers and footers.

    /// The one in force, which may be an earlier section's; null when there is none.
    virtual IReferenceEntetePied* pclGetEntete(EGenrePage page) const = 0;
    virtual IReferenceEntetePied* pclGetPiedDePage(EGenrePage page) const = 0;
    /// Whether this section has none of its own for such a page.
    virtual bool bEnteteHerite(EGenrePage page) const = 0;
    virtual bool bPiedDePageHerite(EGenrePage page) const = 0;
    /// Which header and footer serve such a page: `PremiereImpaire` stands for the first page's.
    virtual EGenrePage nGetGenreEntetePied(EGenrePage page) const = 0;
    /// Attaches a reference; without one, makes a new part with an empty paragraph for such pages. Answers the
    /// reference, or null when the section is in no package.
    virtual IReferenceEntetePied* AjouteEntete(EGenrePage page, std::unique_ptr<IReferenceEntetePied> reference) = 0;
    virtual IReferenceEntetePied* AjoutePiedDePage(EGenrePage page,
                                                   std::unique_ptr<IReferenceEntetePied> reference) = 0;
    /// Null when there is none. Its part stays in the package.
    virtual std::unique_ptr<IReferenceEntetePied> pclDetacheEntete(EGenrePage page) = 0;
    virtual std::unique_ptr<IReferenceEntetePied> pclDetachePiedDePage(EGenrePage page) = 0;
    virtual bool bPremierePageDifferente() const = 0;
    virtual void SetPremierePageDifferente(bool bDifferente) = 0;
    virtual ISectionDocument* pclGetPremiereSection() = 0;

    // Columns and numbering. An edit that has nothing to do answers null.

    virtual bool bMultiColonne() const = 0;
    virtual IColonnesSection* pclGetColonnes() const = 0;
    virtual Ref<IRestauration> pclCreeColonnes() = 0;
    virtual Ref<IRestauration> pclSupprimeColonnes() = 0;
    /// The number that the section's first page takes; none when the numbers go on from the previous section.
    virtual std::optional<int32_t> nGetDebutNumerotation() const = 0;

protected:
    ~ISectionDocument() = default;
};

}  // namespace zo
