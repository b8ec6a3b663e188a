// tests/pivot/short_database.h: databases that answer otherwise than the stand-in: one that finds no memory for one
// of its questions, and one whose items are of another kind.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "abi/pivot/database.h"
#include "runtime/errors/error.h"

namespace zo::test {

/// The database, but for one of its questions, which finds no memory each time that it is asked once it is armed: it
/// answers as a question that failed, and its error is a shortage until the next question. Opening a source arms it,
/// as a reader begins its reading; a reader checks the source before it opens it.
class ShortOfOneQuestion final : public IAccesDonneesHote {
public:
    enum class Question { Accepte, RubriqueExiste, DecritRubrique, EstEnDehors, EstTrouve, LitPropriete };

    /// Of the source `only` alone, unless it is empty, and of its item `item`, unless that is empty.
    ShortOfOneQuestion(IAccesDonneesHote& base, Question question, std::u16string_view only = {},
                       std::u16string_view item = {})
        : base_(base), question_(question), only_(only), item_(item) {
        shortage_.SetErreur(EErreur::MemoireInsuffisante);
    }

    bool armed = false;
    /// Of this property alone, when there is one.
    std::optional<EProprieteSource> property;

    bool vbAccepteSource(Nom source) override {
        return !refuses(Question::Accepte, source) && base().vbAccepteSource(source);
    }
    bool vbRubriqueExiste(Nom source, Nom item) override {
        return !refuses(Question::RubriqueExiste, source, item) && base().vbRubriqueExiste(source, item);
    }
    Ref<IRubriqueHote> vpiDecritRubrique(Nom source, Nom item) override {
        return refuses(Question::DecritRubrique, source, item) ? nullptr : base().vpiDecritRubrique(source, item);
    }
    bool vbEstEnDehors(Nom source) override {
        return refuses(Question::EstEnDehors, source) || base().vbEstEnDehors(source);
    }
    bool vbEstTrouve(Nom source) override {
        return !refuses(Question::EstTrouve, source) && base().vbEstTrouve(source);
    }
    const CXError& GetErreur() const override { return refusing_ ? shortage_ : base_.GetErreur(); }

    bool vbOuvre(Nom source) override {
        armed = true;
        return base().vbOuvre(source);
    }
    void vLibereRequete(Nom query) override { base().vLibereRequete(query); }
    bool vbExecuteRequete(Nom query, std::u16string_view sql) override { return base().vbExecuteRequete(query, sql); }
    bool vbLitDernier(Nom source, Nom key) override { return base().vbLitDernier(source, key); }
    bool vbLitPremier(Nom source, Nom key) override { return base().vbLitPremier(source, key); }
    bool vbLitSuivant(Nom source, Nom key, EOptionLecture option) override {
        return base().vbLitSuivant(source, key, option);
    }
    void vRetourPosition(int32_t position, ERetourPosition how) override { base().vRetourPosition(position, how); }
    std::optional<int32_t> vnSauvePosition(Nom source, Nom item) override {
        return base().vnSauvePosition(source, item);
    }
    std::u16string vsGetTexteCle(Nom source, Nom item) override { return base().vsGetTexteCle(source, item); }
    bool vbExisteAutreObjet(Nom name) override { return base().vbExisteAutreObjet(name); }
    bool vbFiltre(Nom source, Nom key, const CValeurVM& min, const CValeurVM& max) override {
        return base().vbFiltre(source, key, min, max);
    }
    bool vbSuitLiaison(Nom source, Nom item, CValeurVM& value) override {
        return base().vbSuitLiaison(source, item, value);
    }
    bool vbLitPropriete(Nom name, EProprieteSource property, CValeurVM& value) override {
        if (this->property && property != *this->property) return base().vbLitPropriete(name, property, value);
        return !refuses(Question::LitPropriete, name) && base().vbLitPropriete(name, property, value);
    }
    bool vbCherche(Nom source, Nom item, const CValeurVM& value) override {
        return base().vbCherche(source, item, value);
    }
    IServiceLiaisons* vpiGetServiceLiaisons() override { return base().vpiGetServiceLiaisons(); }
    std::optional<int32_t> vnCompare(Nom source, Nom item, const CValeurVM& a, const CValeurVM& b) override {
        return base().vnCompare(source, item, a, b);
    }
    std::u16string vsGetPremiereCle(Nom source) override { return base().vsGetPremiereCle(source); }
    bool vbEstFichierDonnees(Nom name) override { return base().vbEstFichierDonnees(name); }
    bool vbDeclareFichier(Nom name, IDescriptionFichier* description) override {
        return base().vbDeclareFichier(name, description);
    }

private:
    IAccesDonneesHote& base() {
        refusing_ = false;
        return base_;
    }
    bool refuses(Question question, Nom source, Nom item = {}) {
        refusing_ = question == question_ && (armed || question == Question::Accepte) &&
                    (only_.empty() || source == only_) && (item_.empty() || item == item_);
        return refusing_;
    }

    IAccesDonneesHote& base_;
    const Question question_;
    const std::u16string only_, item_;
    bool refusing_ = false;
    CXError shortage_;
};

/// The database as another kind of database would answer: its items compare their values themselves, as some
/// databases' do, so that a level validated once is not looked for again; unless `keys`, none of them is a key; and the
/// sources named in `connections` are of that connection, whose database is named after it; those named in `kinds` are
/// of that kind; and unless `keyTexts`, no key has a text.
class OtherDatabase final : public IAccesDonneesHote {
public:
    explicit OtherDatabase(IAccesDonneesHote& base, bool keys = true) : base_(base), keys_(keys) {}

    std::map<std::u16string, std::u16string, std::less<>> connections;
    std::map<std::u16string, int32_t, std::less<>> kinds;
    bool keyTexts = true;
    /// When set, the first key item of every source.
    std::u16string firstKey;
    /// Reads on past a key one record at a time, as a database that does not skip the rest of the key.
    bool recordByRecord = false;
    /// When set, the file that every item belongs to.
    Ref<IFichierHote> file;
    /// Every source is a data file, whose facts are read directly however their fields link.
    bool dataFiles = false;

    Ref<IRubriqueHote> vpiDecritRubrique(Nom source, Nom item) override {
        auto found = base_.vpiDecritRubrique(source, item);
        return found ? Cree<Item>(std::move(found), keys_, file) : nullptr;
    }
    void vLibereRequete(Nom query) override { base_.vLibereRequete(query); }
    bool vbExecuteRequete(Nom query, std::u16string_view sql) override { return base_.vbExecuteRequete(query, sql); }
    bool vbOuvre(Nom source) override { return base_.vbOuvre(source); }
    bool vbLitDernier(Nom source, Nom key) override { return base_.vbLitDernier(source, key); }
    bool vbLitPremier(Nom source, Nom key) override { return base_.vbLitPremier(source, key); }
    bool vbLitSuivant(Nom source, Nom key, EOptionLecture option) override {
        return base_.vbLitSuivant(source, key, recordByRecord ? EOptionLecture::Simple : option);
    }
    bool vbEstEnDehors(Nom source) override { return base_.vbEstEnDehors(source); }
    void vRetourPosition(int32_t position, ERetourPosition how) override { base_.vRetourPosition(position, how); }
    std::optional<int32_t> vnSauvePosition(Nom source, Nom item) override {
        return base_.vnSauvePosition(source, item);
    }
    std::u16string vsGetTexteCle(Nom source, Nom item) override {
        return keyTexts ? base_.vsGetTexteCle(source, item) : std::u16string();
    }
    bool vbExisteAutreObjet(Nom name) override { return base_.vbExisteAutreObjet(name); }
    bool vbFiltre(Nom source, Nom key, const CValeurVM& min, const CValeurVM& max) override {
        return base_.vbFiltre(source, key, min, max);
    }
    bool vbSuitLiaison(Nom source, Nom item, CValeurVM& value) override {
        return base_.vbSuitLiaison(source, item, value);
    }
    bool vbLitPropriete(Nom name, EProprieteSource property, CValeurVM& value) override {
        if (const auto kind = kinds.find(name); property == EProprieteSource::Genre && kind != kinds.end()) {
            value = CValeurVM::Entier(kind->second);
            return true;
        }
        const auto connection = connections.find(name);
        if (property == EProprieteSource::Connexion && connection != connections.end()) {
            value = CValeurVM::Texte(connection->second);
            return true;
        }
        if (property == EProprieteSource::Base && name.starts_with(u"connection ")) {
            value = CValeurVM::Texte(name.substr(11));
            return true;
        }
        return base_.vbLitPropriete(name, property, value);
    }
    bool vbAccepteSource(Nom source) override { return base_.vbAccepteSource(source); }
    bool vbRubriqueExiste(Nom source, Nom item) override { return base_.vbRubriqueExiste(source, item); }
    bool vbCherche(Nom source, Nom item, const CValeurVM& value) override {
        return base_.vbCherche(source, item, value);
    }
    bool vbEstTrouve(Nom source) override { return base_.vbEstTrouve(source); }
    IServiceLiaisons* vpiGetServiceLiaisons() override { return base_.vpiGetServiceLiaisons(); }
    std::optional<int32_t> vnCompare(Nom source, Nom item, const CValeurVM& a, const CValeurVM& b) override {
        return base_.vnCompare(source, item, a, b);
    }
    std::u16string vsGetPremiereCle(Nom source) override {
        return firstKey.empty() ? base_.vsGetPremiereCle(source) : firstKey;
    }
    bool vbEstFichierDonnees(Nom name) override { return dataFiles || base_.vbEstFichierDonnees(name); }
    bool vbDeclareFichier(Nom name, IDescriptionFichier* description) override {
        return base_.vbDeclareFichier(name, description);
    }
    const CXError& GetErreur() const override { return base_.GetErreur(); }

private:
    struct Item final : CObjetRefCompte<IRubriqueHote> {
        Item(Ref<IRubriqueHote> of, bool key, Ref<IFichierHote> file)
            : base(std::move(of)), key(key), file(std::move(file)) {}
        bool vbLitValeur(CValeurVM& value, int32_t index) const override { return base->vbLitValeur(value, index); }
        bool vbCompareElleMeme() const override { return true; }
        bool vbEstCle() const override { return key && base->vbEstCle(); }
        std::u16string vsGetPropriete(EProprieteRubrique property) const override {
            return base->vsGetPropriete(property);
        }
        Ref<IFichierHote> vpiGetFichier() const override { return file ? file : base->vpiGetFichier(); }
        ETypeRubrique veGetType() const override { return base->veGetType(); }
        int32_t vnCompare(const CValeurVM& a, const CValeurVM& b) const override { return base->vnCompare(a, b); }
        Ref<IRubriqueHote> base;
        const bool key;
        const Ref<IFichierHote> file;
    };

    IAccesDonneesHote& base_;
    const bool keys_;
};

}  // namespace zo::test
