// ooxml/wordml/sections/section_headers.cpp: which header and footer a page of a section shows; adding and removing.
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/sections/reference_types.h"
#include "ooxml/wordml/sections/section.h"

namespace zo {
namespace {

using Entete = CElementW_headerReference;
using Pied = CElementW_footerReference;

/// Of two references of one type, the later serves.
template <class Reference>
Reference* pclDuType(const CElementW_sectPr& section, ETypeReference type) {
    for (size_t i = section.nGetNombreEnfants(); i-- > 0;) {
        if (auto* reference = section.Enfant(i).pclEn<Reference>(); reference && reference->type == type)
            return reference;
    }
    return nullptr;
}

template <class Reference>
Reference* pclPropre(const CElementW_sectPr& section, EGenrePage page) {
    // Looks in this section alone. The type is that of the header in use: for a first page that is
    // not distinct, it is the even or default one.
    return pclDuType<Reference>(section, eTypeReferencePour(section.nGetGenreEntetePied(page)));
}

/// The page's own section says which type serves it: a distinct first page takes the first-page header of an earlier
/// section even where that section had no distinct first page, and none rather than another type.
template <class Reference>
Reference* pclEnVigueur(const CElementW_sectPr& depart, EGenrePage page) {
    // Settled once, before the walk, so the title page settings of earlier sections have no say.
    const ETypeReference type = eTypeReferencePour(depart.nGetGenreEntetePied(page));
    // The nearest section wins: if only the first of three has a default header, a page of the
    // third tries 3, then 2, then 1. A section without a marker has no previous one, and the walk
    // ends with it.
    for (const CElementW_sectPr* section = &depart; section; section = section->pclGetSectionPrecedente()) {
        if (Reference* reference = pclDuType<Reference>(*section, type)) return reference;
    }
    return nullptr;
}

template <class Reference>
IReferenceEntetePied* pclAjoute(CElementW_sectPr& section, EGenrePage page,
                                std::unique_ptr<IReferenceEntetePied> existante) {
    // A given reference keeps its own type; `page` is not consulted for it.
    if (existante) return &section.InsereSelonSchema(std::move(existante));
    CPaquetDocx* paquet = section.pclGetPaquet();
    if (!paquet) return nullptr;
    auto reference = std::make_unique<Reference>();
    // Taken from the page as asked, not through `nGetGenreEntetePied`: a first-page header can be
    // made before the section has a distinct first page, and shows only once it has. `Impaire` and
    // `Toutes` both give the default type.
    reference->type = eTypeReferencePour(page);
    reference->idRelation = paquet->AjoutePartie(reference->eGetTypePartie()).id;
    // Goes before the other children. As `pclDuType` takes the last of a type, a reference of the
    // same type that is already there stays in force.
    return &section.InsereElementTableau(0, std::move(reference));
}

template <class Reference>
std::unique_ptr<Reference> pclRetire(const CElementW_sectPr& section, EGenrePage page) {
    for (Reference* reference : section.ListeEnfantsParType<Reference>()) {
        // The type comes straight from the page, as in `pclAjoute`. Only this section's own
        // reference is detached, never one in force from an earlier section.
        if (reference->type == eTypeReferencePour(page)) return Transtype<Reference>(reference->pclDetache());
    }
    return nullptr;
}

}  // namespace

EGenrePage CElementW_sectPr::nGetGenreEntetePied(EGenrePage page) const {
    // Tested before the package, so a distinct first page counts even in a section that is in
    // none. Both first pages give the same answer, whatever their parity.
    if (bEstPremiere(page) && bPremierePageDifferente()) return EGenrePage::PremiereImpaire;
    const CPaquetDocx* paquet = pclGetPaquet();
    if (!paquet || !paquet->bEntetesPairesImpaires()) return EGenrePage::Toutes;
    // A first page that is not distinct falls back on its parity: `PremierePaire` gives `Paire`,
    // and `PremiereImpaire` gives `Impaire`.
    return page == EGenrePage::Paire || page == EGenrePage::PremierePaire ? EGenrePage::Paire : EGenrePage::Impaire;
}

IReferenceEntetePied* CElementW_sectPr::pclGetEntete(EGenrePage page) const {
    return pclEnVigueur<Entete>(*this, page);
}

IReferenceEntetePied* CElementW_sectPr::pclGetPiedDePage(EGenrePage page) const {
    return pclEnVigueur<Pied>(*this, page);
}

bool CElementW_sectPr::bEnteteHerite(EGenrePage page) const {
    // Also true when no earlier section has a header, so `pclGetEntete` may still answer null.
    return !pclPropre<Entete>(*this, page);
}

bool CElementW_sectPr::bPiedDePageHerite(EGenrePage page) const {
    return !pclPropre<Pied>(*this, page);
}

IReferenceEntetePied* CElementW_sectPr::AjouteEntete(EGenrePage page, std::unique_ptr<IReferenceEntetePied> reference) {
    return pclAjoute<Entete>(*this, page, std::move(reference));
}

IReferenceEntetePied* CElementW_sectPr::AjoutePiedDePage(EGenrePage page,
                                                         std::unique_ptr<IReferenceEntetePied> reference) {
    return pclAjoute<Pied>(*this, page, std::move(reference));
}

std::unique_ptr<IReferenceEntetePied> CElementW_sectPr::pclDetacheEntete(EGenrePage page) {
    return pclRetire<Entete>(*this, page);
}

std::unique_ptr<IReferenceEntetePied> CElementW_sectPr::pclDetachePiedDePage(EGenrePage page) {
    return pclRetire<Pied>(*this, page);
}

}  // namespace zo
