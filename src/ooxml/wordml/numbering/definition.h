// ooxml/wordml/numbering/definition.h: what lists share: the definition of their levels, and picture bullets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ooxml/tree/container.h"
#include "runtime/handle.h"

namespace zo {

class CElementW_lvl;
class INumerotation;

/// Its list holds the levels.
class CElementW_abstractNum final
    : public CElementDecrit<CElementW_abstractNum, ETypeElement::W_abstractNum, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    int32_t identifiant = 0;  ///< Must not change while the definition is attached.
    /// The file gave an identifier that is no number: no list finds the definition, which writes it back as read.
    bool bSansIdentifiant = false;
    std::string nsid;
    std::string multiLevelType;
    std::string modele;
    std::string nom;
    std::string styleLink;
    std::string numStyleLink;  ///< The style whose list has the levels, when this has none.

    bool bAIdentifiant() const { return !bSansIdentifiant; }
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    int32_t nGetNbNiveaux() const;
    /// The first level that has this index.
    CElementW_lvl* pclChercheNiveau(int32_t indice) const;
    /// Replaces the levels, the name and the template code by those of `source`, which may be a list that uses this.
    void RemplitDepuis(INumerotation& source);
};

class CElementW_numPicBullet final
    : public CElementDecrit<CElementW_numPicBullet, ETypeElement::W_numPicBullet, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    int32_t identifiant = 0;  ///< Must not change while the bullet is attached.
    /// The file gave an identifier that is no number: no level finds the bullet, which writes it back as read.
    bool bSansIdentifiant = false;

    /// The bullet that this one is a copy of, or that copy's original while that one lives: a level copied from a list
    /// of one document back into it refers to the original rather than to a new bullet. No bullet changes once read or
    /// made, so that two with one original are alike.
    Poignee<const CElementW_numPicBullet> origine;

    /// A copy that no part holds carries copies of the relationships that its picture names, which keep their targets:
    /// the part of its original may be gone by the time that the copy is brought into another one, which then relates
    /// the same pictures (`CPartieDocx_numbering::ImportePuces`). Copies of the copy share them.
    std::shared_ptr<const std::vector<ElementPossede>> relationsPortees;

    /// The original, or the bullet itself.
    const CElementW_numPicBullet& Racine() const {
        const CElementW_numPicBullet* original = origine.get();
        return original ? *original : *this;
    }

    bool bAIdentifiant() const { return !bSansIdentifiant; }
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;

    /// The first `v:shape` of its picture, or null.
    CElementOOXML* pclGetForme() const;

private:
    void vApresCopie(const CElementOOXML& source) override;
};

}  // namespace zo
