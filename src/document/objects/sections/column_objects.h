// document/objects/sections/column_objects.h: docFormatMulticolonne and docFormatColonne, the text columns of a
// section.
//
// Lengths are in millimetres, and a negative one is an error. Without a section, they read 0 and write nothing. A
// change that the history refuses, while a step is under way, says so in `erreur`.
#pragma once

#include "abi/vm_collections.h"
#include "document/objects/document_object.h"
#include "document/sections/section_doc.h"

namespace zo {

class CDocFormatMulticolonneVM final
    : public CObjetDocument<CDocFormatMulticolonneVM, ETypeModele::DocFormatMulticolonne, Ref<CSectionDoc>> {
public:
    /// None for a section set in one column, and then no number of columns either.
    EModeColonnes nGetMode() const;
    void SetMode(EModeColonnes mode, CXError& erreur);
    int32_t nGetNombre() const;
    /// 0 removes the column settings.
    void SetNombre(int32_t nombre, CXError& erreur);
    /// Reading it is an error unless the columns are equal.
    double dGetEspacement(CXError& erreur) const;
    void SetEspacement(double espacement, CXError& erreur);
    bool bGetLigneSeparation() const;
    void SetLigneSeparation(bool bLigne, CXError& erreur);

    /// Empty unless the columns are individual.
    Ref<ICollectionVM> piGetColonnes() const;
};

struct STPlaceColonneTexte {
    Ref<CSectionDoc> section;
    size_t rang = 0;
};

class CDocFormatColonneVM final
    : public CObjetDocument<CDocFormatColonneVM, ETypeModele::DocFormatColonne, STPlaceColonneTexte> {
public:
    double dGetLargeur() const { return dLit(&IColonneSection::nGetLargeur); }
    void SetLargeur(double largeur, CXError& erreur) { Ecrit(&CSectionDoc::SetLargeurColonne, largeur, erreur); }
    double dGetEspacementApres() const { return dLit(&IColonneSection::nGetEspacement); }
    void SetEspacementApres(double espacement, CXError& erreur) {
        Ecrit(&CSectionDoc::SetEspacementApresColonne, espacement, erreur);
    }

private:
    double dLit(int32_t (IColonneSection::*lit)() const) const;
    void Ecrit(bool (CSectionDoc::*ecrit)(size_t, int32_t), double longueur, CXError& erreur);
};

}  // namespace zo
