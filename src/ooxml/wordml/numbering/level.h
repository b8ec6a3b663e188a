// ooxml/wordml/numbering/level.h: one level of a list: how it counts, and what its label looks like.
#pragma once

#include <utility>

#include "ooxml/wordml/numbering/numbering_interfaces.h"
#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {

struct STFormatNiveau {
    EFormatNumero code = EFormatNumero::NonDefini;
    std::string exemple;  ///< Describes a custom format.
};

/// Keeps an attribute of that local name that is no number as the file wrote it, among the element's unknown
/// attributes, and answers whether it did. The level indices and the identifiers of the numbering part are such
/// attributes: read as 0, one would stand for the first level, or the list or definition 0, beside the real one, and be
/// written so. A text that only begins with a number ("2x") is none either, as for the references that name them, lest
/// it take the place of 2.
bool bGardeNombreIllisible(CConteneurOOXML& element, std::string_view local, const STNomLu& nom,
                           std::string_view valeur);

struct STTexteNiveau {
    /// Present and empty when the file gives an empty text, which shows no label: readers show one where it is absent.
    std::optional<std::u16string> texte;
    std::optional<bool> nul;
};

/// The placing of the label in documents of early word processors, in twips, with the measure that the file gave it in.
struct STNiveauHerite {
    std::optional<bool> actif;
    std::optional<CLongueur<uint32_t>> espace;
    std::optional<CLongueur<int32_t>> retrait;
};

/// Its formats are those of its own properties alone.
class CElementW_lvl final
    : public CElementDecrit<CElementW_lvl, ETypeElement::W_lvl, CConteneurOOXML, INiveauNumerotation,
                            CFormatCaractereElement, CFormatParagrapheElement> {
public:
    static const STSchema kSchema;

    int32_t ilvl = 0;
    /// The file gave an index that is no number: the level has none, and its text goes back as it was read.
    bool bSansIndice = false;
    std::string tplc;
    std::optional<bool> provisoire;
    std::optional<int32_t> debut;
    STFormatNiveau format;
    std::optional<int32_t> redemarrage;
    std::string idStyle;
    std::optional<bool> legal;
    ESuffixe suffixe = ESuffixe::Aucun;
    STTexteNiveau etiquette;
    CRenvoi idPuceImage;
    STNiveauHerite herite;
    std::optional<EJustification> alignement;
    CEnfant<CElementW_pPr> pPr;
    CEnfant<CElementW_rPr> rPr;

    /// What the setters of the level change, each value present or absent as the file has it.
    struct STValeurs {
        std::optional<int32_t> debut;
        STFormatNiveau format;
        std::optional<int32_t> redemarrage;
        std::string idStyle;
        std::optional<bool> legal;
        ESuffixe suffixe;
        STTexteNiveau etiquette;
        std::optional<EJustification> alignement;
        std::string tplc;
    };
    bool bAIndice() const { return !bSansIndice; }
    /// A second set of paragraph or run properties, which a valid file never has, gives the first what it leaves out.
    void vAjouteEnfant(ElementPossede enfant) override;
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override {
        if (bGardeNombreIllisible(*this, "ilvl", nom, valeur)) {
            bSansIndice = true;
        } else {
            CElementDecrit::vLitAttributs(nom, valeur);
        }
    }

    STValeurs Valeurs() const {
        return {debut, format, redemarrage, idStyle, legal, suffixe, etiquette, alignement, tplc};
    }
    /// Running out of memory leaves the level as it was.
    void Retablit(const STValeurs& valeurs) {
        STValeurs copie = valeurs;
        debut = copie.debut;
        format = std::move(copie.format);
        redemarrage = copie.redemarrage;
        idStyle = std::move(copie.idStyle);
        legal = copie.legal;
        suffixe = copie.suffixe;
        etiquette = std::move(copie.etiquette);
        alignement = copie.alignement;
        tplc = std::move(copie.tplc);
    }

    // INiveauNumerotation

    int32_t nGetDebut() const override { return debut.value_or(0); }
    int32_t nGetRedemarrage() const override { return redemarrage.value_or(kRedemarrageParDefaut); }
    std::u16string GetTexteNiveau() const override { return etiquette.texte.value_or(u""); }
    /// A level that the file gives no format counts in decimal, as every reader of the file takes it; the element
    /// stays without one.
    EFormatNumero nGetFormat() const override {
        return format.code == EFormatNumero::NonDefini ? EFormatNumero::Decimal : format.code;
    }
    std::u16string GetExemplesFormat() const override { return sDepuisUTF8(format.exemple); }
    std::u16string GetStyleParagraphe() const override { return sDepuisUTF8(idStyle); }
    bool bEstLegal() const override { return legal.value_or(false); }
    CElementOOXML* piGetPuceImage() const override;
    const CElementW_numPicBullet* pclGetPuce() const override;
    ESuffixe nGetSuffixe() const override { return suffixe; }
    std::optional<EJustification> nGetAlignementEtiquette() const override { return alignement; }
    std::u16string GetTplc() const override { return sDepuisUTF8(tplc); }

    int32_t nSetDebut(int32_t valeur) override { return std::exchange(debut, valeur).value_or(0); }
    int32_t nSetRedemarrage(int32_t valeur) override;
    std::u16string EchangeTexteNiveau(std::u16string_view texte) override;
    EFormatNumero nSetFormat(EFormatNumero code) override { return std::exchange(format.code, code); }
    std::u16string EchangeExemplesFormat(std::u16string_view exemples) override {
        return sDepuisUTF8(std::exchange(format.exemple, sVersUTF8(exemples)));
    }
    std::u16string EchangeStyleParagraphe(std::u16string_view id) override {
        return sDepuisUTF8(std::exchange(idStyle, sVersUTF8(id)));
    }
    bool bSetLegal(bool bLegal) override;
    ESuffixe nSetSuffixe(ESuffixe valeur) override { return std::exchange(suffixe, valeur); }
    std::optional<EJustification> nSetAlignementEtiquette(std::optional<EJustification> valeur) override {
        return std::exchange(alignement, valeur);
    }
    std::u16string EchangeTplc(std::u16string_view texte) override;
    void SetPuce(const CElementW_numPicBullet* puce) override;

    const CElementW_pPr* pclGetProprietesParagraphe() const override { return pPr.get(); }
    const CElementW_rPr* pclGetProprietesRun() const override { return rPr.get(); }
    void PrendProprietes(const INiveauNumerotation& source) override;

    IFormatCaractereResolu* piGetFormatCaractere() override { return this; }
    IFormatParagraphe* piGetFormatParagraphe() override { return this; }
    bool bCreeFormatParagraphe() override;
    void DetruitFormatParagraphe() override { pclPlace(pPr, nullptr); }
};

}  // namespace zo
