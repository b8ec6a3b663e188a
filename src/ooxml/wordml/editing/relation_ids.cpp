// ooxml/wordml/editing/relation_ids.cpp: the places of a tree where relationship ids stand.
#include "ooxml/wordml/editing/relation_ids.h"

#include <vector>

#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/picture_fill.h"
#include "ooxml/tree/schema.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/sections/header_footer.h"

namespace zo {
namespace {

using FonctionId = std::function<void(std::string&)>;

// Handles ids in attributes that are kept as XML. Changes are gathered first and applied after the
// walk, because removing or setting an attribute would alter the list while it is being read.
void PourChaqueIdConserve(CAttributsConserves& attributs, const FonctionId& fonction) {
    struct STChangement {
        EEspaceNoms espace;
        std::string local;
        std::string id;
    };
    std::vector<STChangement> changements;
    attributs.PourChaque([&](const STAttributXML& attribut) {
        // `o:relid` names a relationship although it lies outside the `r` namespace.
        if (attribut.nom.espace != EEspaceNoms::R && attribut.nom != STNom("o:relid")) return;
        std::string id(attribut.valeur);
        fonction(id);
        // If "rId3" becomes "rId7" the attribute is set again, if it becomes empty the attribute
        // is removed, and if it stays "rId3" nothing is touched.
        if (id != attribut.valeur) changements.push_back({attribut.nom.espace, std::string(attribut.nom.local), id});
    });
    for (const auto& [espace, local, id] : changements) {
        if (id.empty()) {
            attributs.Retire({espace, local});
        } else {
            attributs.Definit({espace, local}, id);
        }
    }
}

void PourChaqueIdPropre(CElementOOXML& element, const FonctionId& fonction) {
    if (auto* lien = element.pclEn<CElementW_hyperlink>()) {
        // The field is passed itself, so a change takes effect at once. It is shown even when
        // empty, so `fonction` must accept an empty id.
        fonction(lien->idRelation);
    } else if (auto* blip = element.pclEn<CElementA_blip>()) {
        fonction(blip->idIncorpore);
        fonction(blip->idLien);
    } else if (element.pclEn<CElementW_headerReference>() || element.pclEn<CElementW_footerReference>()) {
        fonction(element.pclEn<IReferenceEntetePied>()->idRelation);
    } else if (element.nGetTypeElement() == ETypeElement::V_imagedata) {
        auto& image = *element.pclEn<IImageDessin>();
        // This id is reached through a getter and a setter, hence the copy that is written back.
        std::string id(image.szGetIdRelation());
        fonction(id);
        image.SetIdRelation(id);
    }
    // Not an alternative to the cases above: an element with an id field may also keep attributes
    // that name relationships.
    if (auto* conteneur = element.pclEn<CConteneurOOXML>()) {
        PourChaqueIdConserve(conteneur->AttributsConserves(), fonction);
    }
}

}  // namespace

void PourChaqueIdRelation(CElementOOXML& element, const FonctionId& fonction) {
    PourChaqueIdPropre(element, fonction);
    for (const ElementPossede& enfant : element.Enfants()) PourChaqueIdRelation(*enfant, fonction);
    // Elements held in fields, such as a paragraph's properties, are reached through the schema's
    // slots; empty slots are skipped.
    element.vSchema().PourChaqueEmplacement(element, [&](const STEnfant&, const CEmplacement& emplacement) {
        if (emplacement) PourChaqueIdRelation(*emplacement.pclGetElement(), fonction);
    });
}

}  // namespace zo
