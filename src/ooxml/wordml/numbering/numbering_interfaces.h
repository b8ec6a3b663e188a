// ooxml/wordml/numbering/numbering_interfaces.h: a list and its levels, whether in a document or on their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ooxml/values/codes.h"
#include "ooxml/wordml/numbering/number_format.h"

namespace zo {

class CElementOOXML;
class CElementW_numPicBullet;
class CElementW_pPr;
class CElementW_rPr;
class IFormatCaractereResolu;
class IFormatParagraphe;

/// A setter answers the value that it replaces, with which it undoes itself.
class INiveauNumerotation {
public:
    /// The level restarts after any level above it.
    static constexpr int32_t kRedemarrageParDefaut = -1;

    virtual int32_t nGetDebut() const = 0;
    /// The level restarts after any of that many first levels; never, with 0.
    virtual int32_t nGetRedemarrage() const = 0;
    /// The label, in which "%1" stands for the counter of the first level, and so on.
    virtual std::u16string GetTexteNiveau() const = 0;
    virtual EFormatNumero nGetFormat() const = 0;
    /// What a custom format writes for the first numbers, such as "001, 002, 003"; empty for none.
    virtual std::u16string GetExemplesFormat() const = 0;
    /// The paragraph style that takes this level, by its identifier; empty for none.
    virtual std::u16string GetStyleParagraphe() const = 0;
    /// Whether its label writes the counters of all levels in decimal.
    virtual bool bEstLegal() const = 0;
    /// The `v:shape` of its picture bullet, or null.
    virtual CElementOOXML* piGetPuceImage() const = 0;
    /// Its picture bullet, or null.
    virtual const CElementW_numPicBullet* pclGetPuce() const = 0;
    virtual ESuffixe nGetSuffixe() const = 0;
    virtual std::optional<EJustification> nGetAlignementEtiquette() const = 0;
    virtual std::u16string GetTplc() const = 0;

    virtual int32_t nSetDebut(int32_t debut) = 0;
    virtual int32_t nSetRedemarrage(int32_t redemarrage) = 0;
    virtual std::u16string EchangeTexteNiveau(std::u16string_view texte) = 0;
    virtual EFormatNumero nSetFormat(EFormatNumero format) = 0;
    virtual std::u16string EchangeExemplesFormat(std::u16string_view exemples) = 0;
    virtual std::u16string EchangeStyleParagraphe(std::u16string_view id) = 0;
    virtual bool bSetLegal(bool bLegal) = 0;
    virtual ESuffixe nSetSuffixe(ESuffixe suffixe) = 0;
    virtual std::optional<EJustification> nSetAlignementEtiquette(std::optional<EJustification> alignement) = 0;
    virtual std::u16string EchangeTplc(std::u16string_view tplc) = 0;
    /// Takes that picture bullet, or none. A level of no document keeps a copy of its own. One of a document refers to
    /// the bullet of its part that is that one or has its original (`CPartieDocx_numbering::ImportePuces` brings such
    /// a copy), and to none when the part has no such bullet.
    virtual void SetPuce(const CElementW_numPicBullet* puce) = 0;

    /// Its paragraph and run properties as a file gives them, or null: the two formats hold only part of them, and not,
    /// among others, its tab stops or its keeping with the next paragraph.
    virtual const CElementW_pPr* pclGetProprietesParagraphe() const = 0;
    virtual const CElementW_rPr* pclGetProprietesRun() const = 0;
    /// Takes a copy of those of `source`. A level of no document keeps them, for a level of a document that it is
    /// copied to; one of a document puts them in place of its own, and keeps its own where the source has none.
    virtual void PrendProprietes(const INiveauNumerotation& source) = 0;

    virtual IFormatCaractereResolu* piGetFormatCaractere() = 0;
    virtual IFormatParagraphe* piGetFormatParagraphe() = 0;
    /// Gives the level the paragraph properties that the setters of its format need; false when it has them already.
    virtual bool bCreeFormatParagraphe() = 0;
    virtual void DetruitFormatParagraphe() = 0;

protected:
    ~INiveauNumerotation() = default;
};

class INumerotation {
public:
    /// What a paragraph refers to.
    virtual int32_t nGetIdentifiant() const = 0;
    virtual int32_t nGetNbNiveaux() const = 0;
    /// Null when there is none.
    virtual INiveauNumerotation* piGetNiveau(int32_t indice) = 0;
    /// Takes the levels of `source`, without changing any other list.
    virtual void SetNiveaux(INumerotation& source) = 0;

    virtual std::u16string GetNomNumerotation() const = 0;
    virtual std::u16string GetModele() const = 0;
    /// These answer the text that they replace.
    virtual std::u16string EchangeNomNumerotation(std::u16string_view nom) = 0;
    virtual std::u16string EchangeModele(std::u16string_view modele) = 0;

protected:
    ~INumerotation() = default;
};

/// Gives `cible` all that a setter can set of `source`, its paragraph and run properties, its two formats and its
/// picture bullet. It sets one value after the other: running out of memory halfway leaves `cible` with some of them,
/// so a level that is seen, in a document or held by an object of the language, is copied into a new one or a clone
/// of it, which then takes its place whole (`CNiveauNumerotation::CopieDe`, the overrides of a list).
void CopieNiveau(INiveauNumerotation& cible, INiveauNumerotation& source);

}  // namespace zo
