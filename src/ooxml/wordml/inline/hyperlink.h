// ooxml/wordml/inline/hyperlink.h: a link around runs, to a bookmark or to an address outside the document.
#pragma once

#include <optional>
#include <string>

#include "ooxml/tree/container.h"
#include "ooxml/tree/node.h"
#include "ooxml/tree/schema.h"
#include "ooxml/wordml/formatting/element_formats.h"
#include "runtime/restore_list.h"
#include "runtime/text/host_string.h"

namespace zo {

/// What a link and the result of a simple field hold: runs, and the links, simple fields, content controls, bookmark
/// marks, revisions and wrappers around them. `Famille(kContenuEnLigne)` in a table of children.
extern const FamilleEnfants kContenuEnLigne;

/// Also named `IHyperlienDocument`. Its address is the target of a relationship of its part.
class CElementW_hyperlink final : public CElementDecrit<CElementW_hyperlink, ETypeElement::W_hyperlink, CConteneurOOXML,
                                                        INoeudDocument, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    // UTF-8; an empty text is an absent one.
    std::string cadreCible;
    std::string infobulle;
    std::string emplacement;
    std::string ancre;
    std::string idRelation;
    std::optional<bool> historique;

    CXString GetInfobulle() const { return CXString::CXStringDepuisUTF8(infobulle); }
    /// The name of a bookmark.
    CXString GetAncre() const { return CXString::CXStringDepuisUTF8(ancre); }
    /// The address; empty when the link has no relationship, or one that its part lacks.
    CXString GetCible() const;
    bool bAAncre() const { return !ancre.empty(); }
    bool bEstExterne() const { return !idRelation.empty(); }
    const std::string& szGetIdRelation() const { return idRelation; }
    /// Makes no relationship, and cannot be undone.
    void SetIdRelation(std::string_view id) { idRelation = id; }

    Ref<IRestauration> pclSetInfobulle(std::u16string_view texte);
    Ref<IRestauration> pclSetAncre(std::u16string_view texte);
    /// Adds a relationship for the address, a URI or the path of a file; an empty one leaves the link without. Null
    /// when nothing changes.
    Ref<IRestauration> pclSetCible(std::u16string_view adresse);
    /// The same for a target as a relationship holds it, such as another link's, which is kept as it stands: a
    /// relative path stays relative.
    Ref<IRestauration> pclSetCibleTelleQuelle(std::u16string_view cible);
    /// The anchor becomes the address; null for a link that is external already.
    Ref<IRestauration> pclRendExterne();
    /// The address becomes the anchor; null for a link that is internal already.
    Ref<IRestauration> pclRendInterne();

    IFormatCaractereResolu* pclGetFormatCaractere() { return this; }
    /// Walks the children, without the link's own events.
    EVisite nVisiteContenu(IVisiteurDocument& visiteur) { return vnVisiteEnfantsModele2(visiteur); }

    INoeudDocument* pclGetInterfaceModele() override { return this; }
    IHyperlienDocument* pclEnHyperlien() override { return this; }
    /// The id is known by its local name alone, as some programs write it without the relationships' prefix.
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    /// Tracked changes in the link are accepted, as in a paragraph.
    void vAjouteEnfant(ElementPossede enfant) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    Ref<IRestauration> pclRemplace(std::string CElementW_hyperlink::*champ, std::string valeur);
    uint32_t vnCalculeLongueur() const override { return CConteneurOOXML::vnCalculeLongueur() + 1; }
};

}  // namespace zo
