// ooxml/wordml/sections/header_footer.h: the parts that hold headers and footers, and a section's references to them.
#pragma once

#include "ooxml/tree/part.h"
#include "ooxml/wordml/body/story.h"

namespace zo {

class CPartieEntetePied : public THistoire<CPartieOOXML> {
public:
    static const STSchema kSchema;

    /// One empty paragraph, in the built-in style of its kind.
    void vCreeContenuParDefaut() override;
    void vApresLecture() override;
    void vAjouteEnfant(ElementPossede enfant) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

protected:
    using THistoire::THistoire;
};

class CPartieDocx_header final
    : public CElementDecrit<CPartieDocx_header, ETypeElement::PartieHeader, CPartieEntetePied> {};
class CPartieDocx_footer final
    : public CElementDecrit<CPartieDocx_footer, ETypeElement::PartieFooter, CPartieEntetePied> {};

/// The header, or the footer, that an element is in; null when it is in another part.
CPartieDocx_header* pclGetPartieEntete(const CElementOOXML& element);
CPartieDocx_footer* pclGetPartiePiedDePage(const CElementOOXML& element);

/// The pages that a reference serves.
enum class ETypeReference : uint8_t { Defaut, Paire, Premiere };

/// The same together with what it refers to, as the model numbers its stories.
enum class EGenreReference : uint8_t { EntetePremiere, EntetePaire, EnteteDefaut, PiedPremiere, PiedPaire, PiedDefaut };

/// What the two references share. One that leads to no part of its kind is kept, and shows nothing.
class IReferenceEntetePied : public CElementOOXML {
public:
    static const STSchema kSchema;

    std::string idRelation;
    ETypeReference type = ETypeReference::Defaut;

    bool bEstEntete() const { return nGetTypeElement() == ETypeElement::W_headerReference; }
    ETypeElement eGetTypePartie() const {
        return bEstEntete() ? ETypeElement::PartieHeader : ETypeElement::PartieFooter;
    }
    EGenreReference nGetGenreReference() const;

    CPartieEntetePied* pclGetPartieReferencee() const;
    IConteneurHistoire* pclGetHistoire() const { return pclGetPartieReferencee(); }
    /// Walks the story, between the events of its beginning and end.
    EVisite nVisiteHistoire(IVisiteurDocument& visiteur);

    /// The id is known by its local name alone, as some programs write it without the relationships' prefix.
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    /// Visits the part in place of the reference.
    EVisite vnAccepteVisiteur(IVisiteurDOM& visiteur) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override { return nVisiteHistoire(visiteur); }

protected:
    using CElementOOXML::CElementOOXML;
};

class CElementW_headerReference final
    : public CElementDecrit<CElementW_headerReference, ETypeElement::W_headerReference, IReferenceEntetePied> {};
class CElementW_footerReference final
    : public CElementDecrit<CElementW_footerReference, ETypeElement::W_footerReference, IReferenceEntetePied> {};

}  // namespace zo
