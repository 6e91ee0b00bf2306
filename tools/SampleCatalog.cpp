/*
 * Holds the fixed sample catalogue behind generated inventory data as constexpr tables, handed out
 * as read-only spans. The tables link by value, not by pointer. An item names its generic by exact
 * text, and a generic names its formulary class by 1-based position. rulesFor maps an item's form
 * to codes equal to those in the class, category and group tables. isHighAlert and isRefrigerated
 * look a generic name up in two short lists. Nothing here is mutable, so the functions may be
 * called in any order and as often as needed.
 */
#include "SampleCatalog.h"

#include <cstring>

namespace sampledata::catalog {

namespace {

using F = Form;
using U = Unit;

// Fifteen upper-case unit names. packDescription appends S or ES to names like these, and among
// them only BOX ends in X, CH or SH, so it is the only one that takes ES.
constexpr const char* kUnits[] = {
    "TABLET", "CAPSULE", "VIAL", "AMPULE", "BOTTLE", "BOX", "PIECE", "SACHET",
    "TUBE", "PACK", "BAG", "ROLL", "PAIR", "NEBULE", "SUPPOSITORY",
};

// Payment terms: a number from 1 to 5 in ascending order, the label, and a day count equal to the
// number in the label. The day count is 0 for cash on delivery, and {3, "30 DAYS", 30} shows the
// pattern.
constexpr Terms kTerms[] = {
    {1, "CASH ON DELIVERY", 0},
    {2, "15 DAYS", 15},
    {3, "30 DAYS", 30},
    {4, "60 DAYS", 60},
    {5, "90 DAYS", 90},
};

// Fictional distributors.
constexpr Supplier kSuppliers[] = {
    {"1", "MERIDIAN PHARMA DISTRIBUTORS INC.", "Unit 4, Larkspur Industrial Park", "Port Calloway", "(02) 8555-0141", "Renato Villaflor", 3, true},
    {"2", "BLUEHARBOR DRUG TRADING CORP.", "88 Quay Street", "Port Calloway", "(02) 8555-0178", "Teresa Dumlao", 4, true},
    {"3", "SILVERLEAF HEALTHCARE SUPPLY CO.", "17 Acacia Road, Santa Lucena", "Northgate Valley", "(045) 555-0122", "Arnold Pasion", 3, true},
    {"4", "GREENFIELD GENERICS INC.", "203 Mabini Extension", "Northgate Valley", "(045) 555-0190", "Liza Fortunado", 2, true},
    {"5", "CLEARSPRING INFUSIONS INC.", "9 Reservoir Lane", "Port Calloway", "(02) 8555-0107", "Dennis Abaya", 3, true},
    {"6", "NORTHSTAR MEDICAL SUPPLIES", "45 Rizal Avenue", "Northgate Valley", "(045) 555-0133", "Jocelyn Mercado", 1, false},
};

// Item classes, coded "1" to "6" as text. The character is 'D' for the first two rows and 'N' for
// the rest, and the final flag is true only for FURNITURE AND EQUIPMENT. rulesFor returns only "1"
// to "5" as its second value, so code "6" is never handed out by it.
constexpr ItemClass kItemClasses[] = {
    {"1", "DRUGS AND MEDICINES", 'D', false},
    {"2", "INTRAVENOUS FLUIDS", 'D', false},
    {"3", "MEDICAL SUPPLIES", 'N', false},
    {"4", "SURGICAL SUPPLIES", 'N', false},
    {"5", "LABORATORY SUPPLIES", 'N', false},
    {"6", "FURNITURE AND EQUIPMENT", 'N', true},
};

// Three categories. rulesFor's third value is "1" for every drug form, "2" for Supply and Surgical
// and "3" for Lab, equal to these codes in turn.
constexpr Named kCategories[] = {
    {"1", "PHARMACEUTICALS"},
    {"2", "MEDICAL AND SURGICAL SUPPLIES"},
    {"3", "LABORATORY SUPPLIES"},
};

// Nine group types with no code of their own. rulesFor's first number equals the 1-based position
// of the matching name: Form::IvFluid gives 4, INTRAVENOUS FLUIDS, while Supply, Surgical and Lab
// all give 9, MEDICAL SUPPLIES.
constexpr const char* kGroupTypes[] = {
    "ORAL SOLIDS", "ORAL LIQUIDS", "INJECTABLES", "INTRAVENOUS FLUIDS", "TOPICALS",
    "RESPIRATORY", "EYE AND EAR", "RECTAL", "MEDICAL SUPPLIES",
};

// 1-based positions are the classification codes used by kGenerics.
constexpr const char* kFormularyClasses[] = {
    "ANALGESICS AND ANTIPYRETICS",        // 1
    "ANTI-INFECTIVES",                    // 2
    "CARDIOVASCULAR DRUGS",               // 3
    "BLOOD AND COAGULATION",              // 4
    "RESPIRATORY DRUGS",                  // 5
    "ANTIHISTAMINES",                     // 6
    "GASTROINTESTINAL DRUGS",             // 7
    "HORMONES AND ENDOCRINE DRUGS",       // 8
    "CORTICOSTEROIDS",                    // 9
    "CENTRAL NERVOUS SYSTEM DRUGS",       // 10
    "ANESTHETICS",                        // 11
    "FLUIDS AND ELECTROLYTES",            // 12
    "VITAMINS AND MINERALS",              // 13
    "DERMATOLOGICALS AND ANTISEPTICS",    // 14
    "EYE PREPARATIONS",                   // 15
    "OXYTOCICS",                          // 16
};

// Generic names, each with the 1-based kFormularyClasses position of its class, listed in
// ascending class order. For example, {"OMEPRAZOLE", 7} is GASTROINTESTINAL DRUGS at array index
// 6. Every non-empty generic in kItems, and every name in kHighAlert and kRefrigerated, is spelled
// exactly as one of these. Item names may differ from their generic: the PENICILLIN G vial carries
// BENZYLPENICILLIN, and the CO-AMOXICLAV rows carry AMOXICILLIN + CLAVULANIC ACID.
constexpr Generic kGenerics[] = {
    {"PARACETAMOL", 1}, {"IBUPROFEN", 1}, {"MEFENAMIC ACID", 1}, {"CELECOXIB", 1},
    {"NAPROXEN", 1}, {"DICLOFENAC", 1}, {"KETOROLAC", 1}, {"TRAMADOL", 1},
    {"MORPHINE", 1}, {"NALBUPHINE", 1},
    {"AMOXICILLIN", 2}, {"AMOXICILLIN + CLAVULANIC ACID", 2}, {"AMPICILLIN", 2},
    {"AMPICILLIN + SULBACTAM", 2}, {"CLOXACILLIN", 2}, {"BENZYLPENICILLIN", 2}, {"CEFALEXIN", 2},
    {"CEFUROXIME", 2}, {"CEFTRIAXONE", 2}, {"CEFAZOLIN", 2}, {"CEFTAZIDIME", 2}, {"CEFIXIME", 2},
    {"CEFEPIME", 2}, {"MEROPENEM", 2}, {"PIPERACILLIN + TAZOBACTAM", 2}, {"AZITHROMYCIN", 2},
    {"CLARITHROMYCIN", 2}, {"CIPROFLOXACIN", 2}, {"LEVOFLOXACIN", 2}, {"METRONIDAZOLE", 2},
    {"SULFAMETHOXAZOLE + TRIMETHOPRIM", 2}, {"NITROFURANTOIN", 2}, {"DOXYCYCLINE", 2},
    {"CLINDAMYCIN", 2}, {"GENTAMICIN", 2}, {"AMIKACIN", 2}, {"VANCOMYCIN", 2}, {"FLUCONAZOLE", 2},
    {"ACICLOVIR", 2}, {"ISONIAZID", 2}, {"RIFAMPICIN", 2}, {"ALBENDAZOLE", 2},
    {"AMLODIPINE", 3}, {"LOSARTAN", 3}, {"METOPROLOL", 3}, {"CARVEDILOL", 3}, {"ATENOLOL", 3},
    {"CAPTOPRIL", 3}, {"ENALAPRIL", 3}, {"HYDROCHLOROTHIAZIDE", 3}, {"FUROSEMIDE", 3},
    {"SPIRONOLACTONE", 3}, {"ISOSORBIDE MONONITRATE", 3}, {"ISOSORBIDE DINITRATE", 3},
    {"ATORVASTATIN", 3}, {"SIMVASTATIN", 3}, {"ROSUVASTATIN", 3}, {"DIGOXIN", 3},
    {"AMIODARONE", 3}, {"NICARDIPINE", 3}, {"HYDRALAZINE", 3}, {"EPINEPHRINE", 3},
    {"NOREPINEPHRINE", 3}, {"DOPAMINE", 3}, {"ATROPINE", 3}, {"METHYLDOPA", 3}, {"NIFEDIPINE", 3},
    {"CLOPIDOGREL", 4}, {"ASPIRIN", 4}, {"ENOXAPARIN", 4}, {"HEPARIN", 4}, {"TRANEXAMIC ACID", 4},
    {"PHYTOMENADIONE", 4},
    {"SALBUTAMOL", 5}, {"IPRATROPIUM + SALBUTAMOL", 5}, {"BUDESONIDE", 5},
    {"SALMETEROL + FLUTICASONE", 5}, {"MONTELUKAST", 5}, {"AMBROXOL", 5}, {"CARBOCISTEINE", 5},
    {"ACETYLCYSTEINE", 5}, {"AMINOPHYLLINE", 5},
    {"CETIRIZINE", 6}, {"LORATADINE", 6}, {"DIPHENHYDRAMINE", 6}, {"CHLORPHENAMINE", 6},
    {"OMEPRAZOLE", 7}, {"PANTOPRAZOLE", 7}, {"ESOMEPRAZOLE", 7}, {"FAMOTIDINE", 7},
    {"ALUMINIUM HYDROXIDE + MAGNESIUM HYDROXIDE", 7}, {"METOCLOPRAMIDE", 7}, {"DOMPERIDONE", 7},
    {"ONDANSETRON", 7}, {"LOPERAMIDE", 7}, {"ORAL REHYDRATION SALTS", 7}, {"BISACODYL", 7},
    {"LACTULOSE", 7}, {"HYOSCINE BUTYLBROMIDE", 7}, {"SUCRALFATE", 7},
    {"METFORMIN", 8}, {"GLICLAZIDE", 8}, {"GLIMEPIRIDE", 8}, {"INSULIN HUMAN REGULAR", 8},
    {"INSULIN HUMAN ISOPHANE", 8}, {"INSULIN GLARGINE", 8}, {"LEVOTHYROXINE", 8}, {"METHIMAZOLE", 8},
    {"PREDNISONE", 9}, {"DEXAMETHASONE", 9}, {"HYDROCORTISONE", 9}, {"METHYLPREDNISOLONE", 9},
    {"BETAMETHASONE", 9},
    {"DIAZEPAM", 10}, {"MIDAZOLAM", 10}, {"PHENOBARBITAL", 10}, {"PHENYTOIN", 10},
    {"CARBAMAZEPINE", 10}, {"LEVETIRACETAM", 10}, {"VALPROIC ACID", 10}, {"HALOPERIDOL", 10},
    {"SERTRALINE", 10}, {"AMITRIPTYLINE", 10}, {"GABAPENTIN", 10},
    {"PROPOFOL", 11}, {"LIDOCAINE", 11}, {"BUPIVACAINE", 11}, {"KETAMINE", 11},
    {"SODIUM CHLORIDE", 12}, {"LACTATED RINGER'S SOLUTION", 12}, {"DEXTROSE", 12},
    {"DEXTROSE + LACTATED RINGER'S SOLUTION", 12}, {"DEXTROSE + SODIUM CHLORIDE", 12},
    {"WATER FOR INJECTION", 12}, {"MANNITOL", 12}, {"POTASSIUM CHLORIDE", 12},
    {"MAGNESIUM SULFATE", 12}, {"CALCIUM GLUCONATE", 12}, {"SODIUM BICARBONATE", 12},
    {"FERROUS SULFATE", 13}, {"FOLIC ACID", 13}, {"VITAMIN B1 + B6 + B12", 13},
    {"ASCORBIC ACID", 13}, {"CALCIUM CARBONATE", 13}, {"MULTIVITAMINS", 13}, {"ZINC SULFATE", 13},
    {"CLOTRIMAZOLE", 14}, {"MUPIROCIN", 14}, {"SILVER SULFADIAZINE", 14}, {"POVIDONE-IODINE", 14},
    {"PERMETHRIN", 14}, {"ETHYL ALCOHOL", 14},
    {"TOBRAMYCIN", 15}, {"HYPROMELLOSE", 15},
    {"OXYTOCIN", 16}, {"METHYLERGOMETRINE", 16},
};

// Realistic products of a provincial hospital: generic name, strength and form
// in the name, pack size and the list cost of one pack.
constexpr Item kItems[] = {
    // analgesics
    {"PARACETAMOL 500MG TAB", "PARACETAMOL", F::Oral, U::Tablet, 100, 95.00},
    {"PARACETAMOL 250MG/5ML SYR 60ML", "PARACETAMOL", F::OralLiquid, U::Bottle, 1, 38.50},
    {"PARACETAMOL 120MG/5ML SYR 60ML", "PARACETAMOL", F::OralLiquid, U::Bottle, 1, 32.00},
    {"PARACETAMOL 100MG/ML DRPS 15ML", "PARACETAMOL", F::OralLiquid, U::Bottle, 1, 45.00},
    {"PARACETAMOL 300MG/2ML AMP", "PARACETAMOL", F::Injection, U::Ampule, 10, 180.00},
    {"IBUPROFEN 200MG TAB", "IBUPROFEN", F::Oral, U::Tablet, 100, 150.00},
    {"IBUPROFEN 400MG TAB", "IBUPROFEN", F::Oral, U::Tablet, 100, 260.00},
    {"IBUPROFEN 100MG/5ML SUSP 60ML", "IBUPROFEN", F::OralLiquid, U::Bottle, 1, 55.00},
    {"MEFENAMIC ACID 250MG CAP", "MEFENAMIC ACID", F::Oral, U::Capsule, 100, 120.00},
    {"MEFENAMIC ACID 500MG TAB", "MEFENAMIC ACID", F::Oral, U::Tablet, 100, 180.00},
    {"CELECOXIB 200MG CAP", "CELECOXIB", F::Oral, U::Capsule, 100, 850.00},
    {"NAPROXEN SODIUM 550MG TAB", "NAPROXEN", F::Oral, U::Tablet, 100, 640.00},
    {"DICLOFENAC SODIUM 50MG TAB", "DICLOFENAC", F::Oral, U::Tablet, 100, 210.00},
    {"DICLOFENAC 75MG/3ML AMP", "DICLOFENAC", F::Injection, U::Ampule, 10, 210.00},
    {"KETOROLAC 30MG/ML AMP", "KETOROLAC", F::Injection, U::Ampule, 10, 350.00},
    {"TRAMADOL 50MG CAP", "TRAMADOL", F::Oral, U::Capsule, 100, 900.00},
    {"TRAMADOL 50MG/ML 2ML AMP", "TRAMADOL", F::Injection, U::Ampule, 10, 420.00},
    {"MORPHINE SULFATE 10MG/ML AMP", "MORPHINE", F::Injection, U::Ampule, 10, 650.00},
    {"NALBUPHINE 10MG/ML AMP", "NALBUPHINE", F::Injection, U::Ampule, 10, 1150.00},
    // anti-infectives
    {"AMOXICILLIN 500MG CAP", "AMOXICILLIN", F::Oral, U::Capsule, 100, 320.00},
    {"AMOXICILLIN 250MG/5ML SUS 60ML", "AMOXICILLIN", F::OralLiquid, U::Bottle, 1, 48.00},
    {"AMOXICILLIN 100MG/ML DRPS 15ML", "AMOXICILLIN", F::OralLiquid, U::Bottle, 1, 52.00},
    {"CO-AMOXICLAV 625MG TAB", "AMOXICILLIN + CLAVULANIC ACID", F::Oral, U::Tablet, 14, 420.00},
    {"CO-AMOXICLAV 457MG/5ML 70ML", "AMOXICILLIN + CLAVULANIC ACID", F::OralLiquid, U::Bottle, 1, 380.00},
    {"AMPICILLIN 500MG VIAL", "AMPICILLIN", F::Injection, U::Vial, 1, 28.00},
    {"AMPICILLIN 1G VIAL", "AMPICILLIN", F::Injection, U::Vial, 1, 42.00},
    {"AMPICILLIN+SULBACTAM 1.5G VIAL", "AMPICILLIN + SULBACTAM", F::Injection, U::Vial, 1, 145.00},
    {"CLOXACILLIN 500MG CAP", "CLOXACILLIN", F::Oral, U::Capsule, 100, 480.00},
    {"PENICILLIN G 5M UNITS VIAL", "BENZYLPENICILLIN", F::Injection, U::Vial, 1, 95.00},
    {"CEFALEXIN 500MG CAP", "CEFALEXIN", F::Oral, U::Capsule, 100, 520.00},
    {"CEFALEXIN 250MG/5ML SUSP 60ML", "CEFALEXIN", F::OralLiquid, U::Bottle, 1, 65.00},
    {"CEFUROXIME 500MG TAB", "CEFUROXIME", F::Oral, U::Tablet, 10, 260.00},
    {"CEFUROXIME 750MG VIAL", "CEFUROXIME", F::Injection, U::Vial, 1, 88.00},
    {"CEFTRIAXONE 1G VIAL", "CEFTRIAXONE", F::Injection, U::Vial, 1, 75.00},
    {"CEFTRIAXONE 500MG VIAL", "CEFTRIAXONE", F::Injection, U::Vial, 1, 60.00},
    {"CEFAZOLIN 1G VIAL", "CEFAZOLIN", F::Injection, U::Vial, 1, 70.00},
    {"CEFTAZIDIME 1G VIAL", "CEFTAZIDIME", F::Injection, U::Vial, 1, 180.00},
    {"CEFIXIME 200MG CAP", "CEFIXIME", F::Oral, U::Capsule, 10, 250.00},
    {"CEFEPIME 1G VIAL", "CEFEPIME", F::Injection, U::Vial, 1, 320.00},
    {"MEROPENEM 1G VIAL", "MEROPENEM", F::Injection, U::Vial, 1, 780.00},
    {"PIPERACILLIN-TAZO 4.5G VIAL", "PIPERACILLIN + TAZOBACTAM", F::Injection, U::Vial, 1, 550.00},
    {"AZITHROMYCIN 500MG TAB", "AZITHROMYCIN", F::Oral, U::Tablet, 30, 900.00},
    {"AZITHROMYCIN 200MG/5ML 15ML", "AZITHROMYCIN", F::OralLiquid, U::Bottle, 1, 210.00},
    {"CLARITHROMYCIN 500MG TAB", "CLARITHROMYCIN", F::Oral, U::Tablet, 20, 560.00},
    {"CIPROFLOXACIN 500MG TAB", "CIPROFLOXACIN", F::Oral, U::Tablet, 100, 380.00},
    {"LEVOFLOXACIN 500MG TAB", "LEVOFLOXACIN", F::Oral, U::Tablet, 10, 180.00},
    {"LEVOFLOXACIN 500MG/100ML IV", "LEVOFLOXACIN", F::Injection, U::Bottle, 1, 320.00},
    {"METRONIDAZOLE 500MG TAB", "METRONIDAZOLE", F::Oral, U::Tablet, 100, 210.00},
    {"METRONIDAZOLE 500MG/100ML IV", "METRONIDAZOLE", F::Injection, U::Bottle, 1, 55.00},
    {"COTRIMOXAZOLE 800/160MG TAB", "SULFAMETHOXAZOLE + TRIMETHOPRIM", F::Oral, U::Tablet, 100, 260.00},
    {"COTRIMOXAZOLE 200/40MG SUSP", "SULFAMETHOXAZOLE + TRIMETHOPRIM", F::OralLiquid, U::Bottle, 1, 45.00},
    {"NITROFURANTOIN 100MG CAP", "NITROFURANTOIN", F::Oral, U::Capsule, 100, 1350.00},
    {"DOXYCYCLINE 100MG CAP", "DOXYCYCLINE", F::Oral, U::Capsule, 100, 300.00},
    {"CLINDAMYCIN 300MG CAP", "CLINDAMYCIN", F::Oral, U::Capsule, 100, 1250.00},
    {"CLINDAMYCIN 150MG/ML 2ML AMP", "CLINDAMYCIN", F::Injection, U::Ampule, 10, 850.00},
    {"GENTAMICIN 80MG/2ML AMP", "GENTAMICIN", F::Injection, U::Ampule, 10, 120.00},
    {"AMIKACIN 500MG/2ML VIAL", "AMIKACIN", F::Injection, U::Vial, 1, 95.00},
    {"VANCOMYCIN 500MG VIAL", "VANCOMYCIN", F::Injection, U::Vial, 1, 260.00},
    {"FLUCONAZOLE 150MG CAP", "FLUCONAZOLE", F::Oral, U::Capsule, 10, 350.00},
    {"ACICLOVIR 400MG TAB", "ACICLOVIR", F::Oral, U::Tablet, 100, 1150.00},
    {"ISONIAZID 300MG TAB", "ISONIAZID", F::Oral, U::Tablet, 100, 90.00},
    {"RIFAMPICIN 450MG CAP", "RIFAMPICIN", F::Oral, U::Capsule, 100, 420.00},
    {"ALBENDAZOLE 400MG TAB", "ALBENDAZOLE", F::Oral, U::Tablet, 100, 650.00},
    // cardiovascular
    {"AMLODIPINE 5MG TAB", "AMLODIPINE", F::Oral, U::Tablet, 100, 140.00},
    {"AMLODIPINE 10MG TAB", "AMLODIPINE", F::Oral, U::Tablet, 100, 220.00},
    {"LOSARTAN 50MG TAB", "LOSARTAN", F::Oral, U::Tablet, 100, 260.00},
    {"LOSARTAN 100MG TAB", "LOSARTAN", F::Oral, U::Tablet, 100, 420.00},
    {"METOPROLOL TARTRATE 50MG TAB", "METOPROLOL", F::Oral, U::Tablet, 100, 150.00},
    {"CARVEDILOL 6.25MG TAB", "CARVEDILOL", F::Oral, U::Tablet, 100, 380.00},
    {"CARVEDILOL 25MG TAB", "CARVEDILOL", F::Oral, U::Tablet, 100, 620.00},
    {"ATENOLOL 50MG TAB", "ATENOLOL", F::Oral, U::Tablet, 100, 160.00},
    {"CAPTOPRIL 25MG TAB", "CAPTOPRIL", F::Oral, U::Tablet, 100, 140.00},
    {"ENALAPRIL 5MG TAB", "ENALAPRIL", F::Oral, U::Tablet, 100, 160.00},
    {"HYDROCHLOROTHIAZIDE 25MG TAB", "HYDROCHLOROTHIAZIDE", F::Oral, U::Tablet, 100, 110.00},
    {"FUROSEMIDE 40MG TAB", "FUROSEMIDE", F::Oral, U::Tablet, 100, 120.00},
    {"FUROSEMIDE 20MG/2ML AMP", "FUROSEMIDE", F::Injection, U::Ampule, 10, 95.00},
    {"SPIRONOLACTONE 25MG TAB", "SPIRONOLACTONE", F::Oral, U::Tablet, 100, 450.00},
    {"ISOSORBIDE MONONIT 30MG TAB", "ISOSORBIDE MONONITRATE", F::Oral, U::Tablet, 100, 720.00},
    {"ISOSORBIDE DINIT 5MG SL TAB", "ISOSORBIDE DINITRATE", F::Oral, U::Tablet, 100, 260.00},
    {"ATORVASTATIN 20MG TAB", "ATORVASTATIN", F::Oral, U::Tablet, 100, 380.00},
    {"ATORVASTATIN 40MG TAB", "ATORVASTATIN", F::Oral, U::Tablet, 100, 560.00},
    {"SIMVASTATIN 20MG TAB", "SIMVASTATIN", F::Oral, U::Tablet, 100, 240.00},
    {"ROSUVASTATIN 10MG TAB", "ROSUVASTATIN", F::Oral, U::Tablet, 100, 620.00},
    {"DIGOXIN 250MCG TAB", "DIGOXIN", F::Oral, U::Tablet, 100, 320.00},
    {"AMIODARONE 200MG TAB", "AMIODARONE", F::Oral, U::Tablet, 100, 1450.00},
    {"AMIODARONE 150MG/3ML AMP", "AMIODARONE", F::Injection, U::Ampule, 10, 950.00},
    {"NICARDIPINE 10MG/10ML AMP", "NICARDIPINE", F::Injection, U::Ampule, 10, 1800.00},
    {"HYDRALAZINE 20MG/ML AMP", "HYDRALAZINE", F::Injection, U::Ampule, 10, 1100.00},
    {"EPINEPHRINE 1MG/ML AMP", "EPINEPHRINE", F::Injection, U::Ampule, 10, 250.00},
    {"NOREPINEPHRINE 4MG/4ML AMP", "NOREPINEPHRINE", F::Injection, U::Ampule, 10, 1500.00},
    {"DOPAMINE 200MG/5ML AMP", "DOPAMINE", F::Injection, U::Ampule, 10, 800.00},
    {"ATROPINE 1MG/ML AMP", "ATROPINE", F::Injection, U::Ampule, 10, 160.00},
    {"METHYLDOPA 250MG TAB", "METHYLDOPA", F::Oral, U::Tablet, 100, 420.00},
    {"NIFEDIPINE 30MG ER TAB", "NIFEDIPINE", F::Oral, U::Tablet, 100, 1250.00},
    // blood and coagulation
    {"CLOPIDOGREL 75MG TAB", "CLOPIDOGREL", F::Oral, U::Tablet, 100, 520.00},
    {"ASPIRIN 80MG TAB", "ASPIRIN", F::Oral, U::Tablet, 100, 110.00},
    {"ENOXAPARIN 40MG/0.4ML PFS", "ENOXAPARIN", F::Injection, U::Piece, 1, 320.00},
    {"HEPARIN 5000IU/ML 5ML VIAL", "HEPARIN", F::Injection, U::Vial, 1, 180.00},
    {"TRANEXAMIC ACID 500MG CAP", "TRANEXAMIC ACID", F::Oral, U::Capsule, 100, 950.00},
    {"TRANEXAMIC ACID 500MG/5ML AMP", "TRANEXAMIC ACID", F::Injection, U::Ampule, 10, 420.00},
    {"PHYTOMENADIONE 10MG/ML AMP", "PHYTOMENADIONE", F::Injection, U::Ampule, 10, 350.00},
    // respiratory and antihistamines
    {"SALBUTAMOL 2MG TAB", "SALBUTAMOL", F::Oral, U::Tablet, 100, 80.00},
    {"SALBUTAMOL 2MG/5ML SYR 60ML", "SALBUTAMOL", F::OralLiquid, U::Bottle, 1, 35.00},
    {"SALBUTAMOL 2.5MG/2.5ML NEB", "SALBUTAMOL", F::Respiratory, U::Nebule, 30, 360.00},
    {"SALBUTAMOL 100MCG INHALER", "SALBUTAMOL", F::Respiratory, U::Piece, 1, 280.00},
    {"IPRATROPIUM+SALBUTAMOL NEB", "IPRATROPIUM + SALBUTAMOL", F::Respiratory, U::Nebule, 30, 720.00},
    {"BUDESONIDE 500MCG/2ML NEB", "BUDESONIDE", F::Respiratory, U::Nebule, 10, 650.00},
    {"SALMETEROL+FLUTICASONE INH", "SALMETEROL + FLUTICASONE", F::Respiratory, U::Piece, 1, 1250.00},
    {"MONTELUKAST 10MG TAB", "MONTELUKAST", F::Oral, U::Tablet, 30, 540.00},
    {"AMBROXOL 30MG TAB", "AMBROXOL", F::Oral, U::Tablet, 100, 180.00},
    {"AMBROXOL 15MG/5ML SYR 60ML", "AMBROXOL", F::OralLiquid, U::Bottle, 1, 48.00},
    {"CARBOCISTEINE 500MG CAP", "CARBOCISTEINE", F::Oral, U::Capsule, 100, 260.00},
    {"CARBOCISTEINE 250MG/5ML 60ML", "CARBOCISTEINE", F::OralLiquid, U::Bottle, 1, 55.00},
    {"ACETYLCYSTEINE 600MG SACHET", "ACETYLCYSTEINE", F::Oral, U::Sachet, 30, 450.00},
    {"AMINOPHYLLINE 250MG/10ML AMP", "AMINOPHYLLINE", F::Injection, U::Ampule, 10, 350.00},
    {"CETIRIZINE 10MG TAB", "CETIRIZINE", F::Oral, U::Tablet, 100, 140.00},
    {"CETIRIZINE 5MG/5ML SYR 60ML", "CETIRIZINE", F::OralLiquid, U::Bottle, 1, 45.00},
    {"LORATADINE 10MG TAB", "LORATADINE", F::Oral, U::Tablet, 100, 160.00},
    {"DIPHENHYDRAMINE 50MG CAP", "DIPHENHYDRAMINE", F::Oral, U::Capsule, 100, 190.00},
    {"DIPHENHYDRAMINE 50MG/ML AMP", "DIPHENHYDRAMINE", F::Injection, U::Ampule, 10, 180.00},
    {"CHLORPHENAMINE 4MG TAB", "CHLORPHENAMINE", F::Oral, U::Tablet, 100, 60.00},
    // gastrointestinal
    {"OMEPRAZOLE 20MG CAP", "OMEPRAZOLE", F::Oral, U::Capsule, 100, 220.00},
    {"OMEPRAZOLE 40MG VIAL", "OMEPRAZOLE", F::Injection, U::Vial, 1, 85.00},
    {"PANTOPRAZOLE 40MG TAB", "PANTOPRAZOLE", F::Oral, U::Tablet, 100, 420.00},
    {"PANTOPRAZOLE 40MG VIAL", "PANTOPRAZOLE", F::Injection, U::Vial, 1, 120.00},
    {"ESOMEPRAZOLE 40MG TAB", "ESOMEPRAZOLE", F::Oral, U::Tablet, 100, 980.00},
    {"FAMOTIDINE 20MG TAB", "FAMOTIDINE", F::Oral, U::Tablet, 100, 210.00},
    {"AL+MG HYDROXIDE SUSP 120ML", "ALUMINIUM HYDROXIDE + MAGNESIUM HYDROXIDE", F::OralLiquid, U::Bottle, 1, 65.00},
    {"METOCLOPRAMIDE 10MG TAB", "METOCLOPRAMIDE", F::Oral, U::Tablet, 100, 110.00},
    {"METOCLOPRAMIDE 10MG/2ML AMP", "METOCLOPRAMIDE", F::Injection, U::Ampule, 10, 130.00},
    {"DOMPERIDONE 10MG TAB", "DOMPERIDONE", F::Oral, U::Tablet, 100, 210.00},
    {"ONDANSETRON 8MG TAB", "ONDANSETRON", F::Oral, U::Tablet, 10, 280.00},
    {"ONDANSETRON 4MG/2ML AMP", "ONDANSETRON", F::Injection, U::Ampule, 10, 360.00},
    {"LOPERAMIDE 2MG CAP", "LOPERAMIDE", F::Oral, U::Capsule, 100, 120.00},
    {"ORAL REHYDRATION SALTS SACHET", "ORAL REHYDRATION SALTS", F::Oral, U::Sachet, 50, 350.00},
    {"BISACODYL 5MG TAB", "BISACODYL", F::Oral, U::Tablet, 100, 150.00},
    {"BISACODYL 10MG SUPP", "BISACODYL", F::Rectal, U::Suppository, 10, 240.00},
    {"LACTULOSE 3.3G/5ML SYR 120ML", "LACTULOSE", F::OralLiquid, U::Bottle, 1, 220.00},
    {"HYOSCINE BUTYLBROMIDE 10MG TAB", "HYOSCINE BUTYLBROMIDE", F::Oral, U::Tablet, 100, 380.00},
    {"HYOSCINE BUTYLBR 20MG/ML AMP", "HYOSCINE BUTYLBROMIDE", F::Injection, U::Ampule, 10, 450.00},
    {"SUCRALFATE 1G TAB", "SUCRALFATE", F::Oral, U::Tablet, 100, 780.00},
    // endocrine
    {"METFORMIN 500MG TAB", "METFORMIN", F::Oral, U::Tablet, 100, 95.00},
    {"METFORMIN 850MG TAB", "METFORMIN", F::Oral, U::Tablet, 100, 140.00},
    {"GLICLAZIDE 80MG TAB", "GLICLAZIDE", F::Oral, U::Tablet, 100, 210.00},
    {"GLIMEPIRIDE 2MG TAB", "GLIMEPIRIDE", F::Oral, U::Tablet, 100, 260.00},
    {"INSULIN REGULAR 100IU/ML 10ML", "INSULIN HUMAN REGULAR", F::Injection, U::Vial, 1, 420.00},
    {"INSULIN NPH 100IU/ML 10ML", "INSULIN HUMAN ISOPHANE", F::Injection, U::Vial, 1, 420.00},
    {"INSULIN GLARGINE 100IU/ML PEN", "INSULIN GLARGINE", F::Injection, U::Piece, 1, 1450.00},
    {"LEVOTHYROXINE 50MCG TAB", "LEVOTHYROXINE", F::Oral, U::Tablet, 100, 260.00},
    {"METHIMAZOLE 5MG TAB", "METHIMAZOLE", F::Oral, U::Tablet, 100, 420.00},
    {"PREDNISONE 10MG TAB", "PREDNISONE", F::Oral, U::Tablet, 100, 140.00},
    {"PREDNISONE 20MG TAB", "PREDNISONE", F::Oral, U::Tablet, 100, 220.00},
    {"DEXAMETHASONE 4MG/ML AMP", "DEXAMETHASONE", F::Injection, U::Ampule, 10, 160.00},
    {"HYDROCORTISONE 100MG VIAL", "HYDROCORTISONE", F::Injection, U::Vial, 1, 65.00},
    {"METHYLPREDNISOLONE 4MG TAB", "METHYLPREDNISOLONE", F::Oral, U::Tablet, 100, 1150.00},
    {"METHYLPREDNISOLONE 125MG VIAL", "METHYLPREDNISOLONE", F::Injection, U::Vial, 1, 320.00},
    {"OXYTOCIN 10IU/ML AMP", "OXYTOCIN", F::Injection, U::Ampule, 10, 300.00},
    {"METHYLERGOMETRINE 0.2MG AMP", "METHYLERGOMETRINE", F::Injection, U::Ampule, 10, 420.00},
    // central nervous system and anaesthesia
    {"DIAZEPAM 5MG TAB", "DIAZEPAM", F::Oral, U::Tablet, 100, 180.00},
    {"DIAZEPAM 10MG/2ML AMP", "DIAZEPAM", F::Injection, U::Ampule, 10, 350.00},
    {"MIDAZOLAM 15MG/3ML AMP", "MIDAZOLAM", F::Injection, U::Ampule, 10, 1200.00},
    {"PHENOBARBITAL 30MG TAB", "PHENOBARBITAL", F::Oral, U::Tablet, 100, 160.00},
    {"PHENYTOIN 100MG CAP", "PHENYTOIN", F::Oral, U::Capsule, 100, 520.00},
    {"PHENYTOIN 50MG/ML 2ML AMP", "PHENYTOIN", F::Injection, U::Ampule, 10, 550.00},
    {"CARBAMAZEPINE 200MG TAB", "CARBAMAZEPINE", F::Oral, U::Tablet, 100, 520.00},
    {"LEVETIRACETAM 500MG TAB", "LEVETIRACETAM", F::Oral, U::Tablet, 100, 1900.00},
    {"VALPROIC ACID 250MG/5ML 120ML", "VALPROIC ACID", F::OralLiquid, U::Bottle, 1, 380.00},
    {"HALOPERIDOL 5MG TAB", "HALOPERIDOL", F::Oral, U::Tablet, 100, 210.00},
    {"HALOPERIDOL 5MG/ML AMP", "HALOPERIDOL", F::Injection, U::Ampule, 10, 380.00},
    {"SERTRALINE 50MG TAB", "SERTRALINE", F::Oral, U::Tablet, 100, 1100.00},
    {"AMITRIPTYLINE 25MG TAB", "AMITRIPTYLINE", F::Oral, U::Tablet, 100, 260.00},
    {"GABAPENTIN 300MG CAP", "GABAPENTIN", F::Oral, U::Capsule, 100, 1450.00},
    {"PROPOFOL 10MG/ML 20ML AMP", "PROPOFOL", F::Injection, U::Ampule, 5, 900.00},
    {"LIDOCAINE 2% 50ML VIAL", "LIDOCAINE", F::Injection, U::Vial, 1, 110.00},
    {"BUPIVACAINE 0.5% HEAVY 4ML AMP", "BUPIVACAINE", F::Injection, U::Ampule, 5, 800.00},
    {"KETAMINE 50MG/ML 10ML VIAL", "KETAMINE", F::Injection, U::Vial, 1, 480.00},
    // electrolytes and intravenous fluids
    {"POTASSIUM CL 40MEQ/20ML VIAL", "POTASSIUM CHLORIDE", F::Injection, U::Vial, 1, 35.00},
    {"MAGNESIUM SULFATE 50% AMP", "MAGNESIUM SULFATE", F::Injection, U::Ampule, 10, 220.00},
    {"CALCIUM GLUCONATE 10% 10ML AMP", "CALCIUM GLUCONATE", F::Injection, U::Ampule, 10, 300.00},
    {"SODIUM BICARB 8.4% 50ML AMP", "SODIUM BICARBONATE", F::Injection, U::Ampule, 10, 900.00},
    {"DEXTROSE 50% 50ML VIAL", "DEXTROSE", F::Injection, U::Vial, 1, 45.00},
    {"STERILE WATER FOR INJ 10ML", "WATER FOR INJECTION", F::Injection, U::Vial, 1, 8.00},
    {"SODIUM CHLORIDE 0.9% 1L", "SODIUM CHLORIDE", F::IvFluid, U::Bag, 1, 55.00},
    {"SODIUM CHLORIDE 0.9% 500ML", "SODIUM CHLORIDE", F::IvFluid, U::Bag, 1, 48.00},
    {"SODIUM CHLORIDE 0.9% 100ML", "SODIUM CHLORIDE", F::IvFluid, U::Bag, 1, 35.00},
    {"LACTATED RINGER'S 1L", "LACTATED RINGER'S SOLUTION", F::IvFluid, U::Bag, 1, 58.00},
    {"D5 LACTATED RINGER'S 1L", "DEXTROSE + LACTATED RINGER'S SOLUTION", F::IvFluid, U::Bag, 1, 62.00},
    {"D5 0.3% NACL 500ML", "DEXTROSE + SODIUM CHLORIDE", F::IvFluid, U::Bag, 1, 50.00},
    {"D5 0.9% NACL 1L", "DEXTROSE + SODIUM CHLORIDE", F::IvFluid, U::Bag, 1, 58.00},
    {"DEXTROSE 5% IN WATER 1L", "DEXTROSE", F::IvFluid, U::Bag, 1, 55.00},
    {"DEXTROSE 10% IN WATER 500ML", "DEXTROSE", F::IvFluid, U::Bag, 1, 60.00},
    {"MANNITOL 20% 500ML", "MANNITOL", F::IvFluid, U::Bottle, 1, 220.00},
    // vitamins and minerals
    {"FERROUS SULFATE 325MG TAB", "FERROUS SULFATE", F::Oral, U::Tablet, 100, 90.00},
    {"FOLIC ACID 5MG TAB", "FOLIC ACID", F::Oral, U::Tablet, 100, 60.00},
    {"VITAMIN B1-B6-B12 TAB", "VITAMIN B1 + B6 + B12", F::Oral, U::Tablet, 100, 150.00},
    {"ASCORBIC ACID 500MG TAB", "ASCORBIC ACID", F::Oral, U::Tablet, 100, 120.00},
    {"CALCIUM CARBONATE 500MG TAB", "CALCIUM CARBONATE", F::Oral, U::Tablet, 100, 140.00},
    {"MULTIVITAMINS SYR 120ML", "MULTIVITAMINS", F::OralLiquid, U::Bottle, 1, 85.00},
    {"MULTIVITAMINS DROPS 15ML", "MULTIVITAMINS", F::OralLiquid, U::Bottle, 1, 70.00},
    {"ZINC SULFATE 20MG/5ML SYR 60ML", "ZINC SULFATE", F::OralLiquid, U::Bottle, 1, 60.00},
    // skin and eye
    {"BETAMETHASONE 0.1% CREAM 15G", "BETAMETHASONE", F::Topical, U::Tube, 1, 75.00},
    {"CLOTRIMAZOLE 1% CREAM 10G", "CLOTRIMAZOLE", F::Topical, U::Tube, 1, 55.00},
    {"MUPIROCIN 2% OINTMENT 15G", "MUPIROCIN", F::Topical, U::Tube, 1, 210.00},
    {"SILVER SULFADIAZINE 1% 25G", "SILVER SULFADIAZINE", F::Topical, U::Tube, 1, 180.00},
    {"POVIDONE-IODINE 10% 120ML", "POVIDONE-IODINE", F::Topical, U::Bottle, 1, 85.00},
    {"POVIDONE-IODINE 10% 1L", "POVIDONE-IODINE", F::Topical, U::Bottle, 1, 420.00},
    {"PERMETHRIN 5% LOTION 60ML", "PERMETHRIN", F::Topical, U::Bottle, 1, 160.00},
    {"ETHYL ALCOHOL 70% 500ML", "ETHYL ALCOHOL", F::Topical, U::Bottle, 1, 65.00},
    {"TOBRAMYCIN 0.3% EYE DROPS 5ML", "TOBRAMYCIN", F::Eye, U::Bottle, 1, 180.00},
    {"HYPROMELLOSE EYE DROPS 15ML", "HYPROMELLOSE", F::Eye, U::Bottle, 1, 140.00},
    // medical supplies
    {"DISPOSABLE SYRINGE 1CC", "", F::Supply, U::Piece, 100, 380.00},
    {"DISPOSABLE SYRINGE 3CC G23", "", F::Supply, U::Piece, 100, 420.00},
    {"DISPOSABLE SYRINGE 5CC G23", "", F::Supply, U::Piece, 100, 480.00},
    {"DISPOSABLE SYRINGE 10CC G21", "", F::Supply, U::Piece, 100, 650.00},
    {"INSULIN SYRINGE 1CC G30", "", F::Supply, U::Piece, 100, 700.00},
    {"SYRINGE 50CC LUER LOCK", "", F::Supply, U::Piece, 20, 900.00},
    {"HYPODERMIC NEEDLE G23", "", F::Supply, U::Piece, 100, 180.00},
    {"HYPODERMIC NEEDLE G18", "", F::Supply, U::Piece, 100, 180.00},
    {"IV CANNULA G18", "", F::Supply, U::Piece, 50, 1250.00},
    {"IV CANNULA G20", "", F::Supply, U::Piece, 50, 1250.00},
    {"IV CANNULA G22", "", F::Supply, U::Piece, 50, 1250.00},
    {"IV CANNULA G24", "", F::Supply, U::Piece, 50, 1300.00},
    {"MACRODRIP IV SET", "", F::Supply, U::Piece, 25, 625.00},
    {"MICRODRIP IV SET", "", F::Supply, U::Piece, 25, 650.00},
    {"BLOOD TRANSFUSION SET", "", F::Supply, U::Piece, 25, 1100.00},
    {"EXAMINATION GLOVES SMALL", "", F::Supply, U::Piece, 100, 280.00},
    {"EXAMINATION GLOVES MEDIUM", "", F::Supply, U::Piece, 100, 280.00},
    {"EXAMINATION GLOVES LARGE", "", F::Supply, U::Piece, 100, 280.00},
    {"STERILE GAUZE PAD 4X4", "", F::Supply, U::Pack, 100, 450.00},
    {"GAUZE ROLL 36IN X 100YDS", "", F::Supply, U::Roll, 1, 850.00},
    {"ABSORBENT COTTON 400G", "", F::Supply, U::Roll, 1, 180.00},
    {"SURGICAL TAPE 1IN", "", F::Supply, U::Roll, 12, 540.00},
    {"ADHESIVE PLASTER 2IN", "", F::Supply, U::Roll, 1, 95.00},
    {"ELASTIC BANDAGE 4IN", "", F::Supply, U::Roll, 12, 480.00},
    {"SURGICAL FACE MASK 3-PLY", "", F::Supply, U::Piece, 50, 150.00},
    {"N95 RESPIRATOR MASK", "", F::Supply, U::Piece, 20, 1200.00},
    {"ALCOHOL PREP PADS", "", F::Supply, U::Piece, 100, 200.00},
    {"FOLEY CATHETER FR16", "", F::Supply, U::Piece, 10, 450.00},
    {"FOLEY CATHETER FR18", "", F::Supply, U::Piece, 10, 450.00},
    {"URINE BAG 2000ML", "", F::Supply, U::Piece, 10, 280.00},
    {"NASOGASTRIC TUBE FR16", "", F::Supply, U::Piece, 10, 250.00},
    {"SUCTION CATHETER FR14", "", F::Supply, U::Piece, 50, 600.00},
    {"NASAL CANNULA ADULT", "", F::Supply, U::Piece, 50, 1500.00},
    {"NEBULIZER KIT ADULT", "", F::Supply, U::Piece, 1, 85.00},
    {"ENDOTRACHEAL TUBE 7.5 CUFFED", "", F::Supply, U::Piece, 10, 950.00},
    {"ECG ELECTRODES ADULT", "", F::Supply, U::Piece, 50, 450.00},
    {"UNDERPADS 60X90CM", "", F::Supply, U::Piece, 10, 180.00},
    {"ADULT DIAPER LARGE", "", F::Supply, U::Piece, 10, 280.00},
    {"TONGUE DEPRESSOR WOODEN", "", F::Supply, U::Piece, 100, 120.00},
    {"TRANSPARENT DRESSING 6X7CM", "", F::Supply, U::Piece, 100, 1500.00},
    {"SHARPS CONTAINER 5L", "", F::Supply, U::Piece, 1, 120.00},
    // surgical supplies
    {"SURGICAL GLOVES STERILE 6.5", "", F::Surgical, U::Pair, 50, 1250.00},
    {"SURGICAL GLOVES STERILE 7", "", F::Surgical, U::Pair, 50, 1250.00},
    {"SURGICAL GLOVES STERILE 7.5", "", F::Surgical, U::Pair, 50, 1250.00},
    {"SUTURE SILK 3-0", "", F::Surgical, U::Piece, 12, 960.00},
    {"SUTURE CHROMIC 2-0", "", F::Surgical, U::Piece, 12, 1250.00},
    {"SUTURE NYLON 4-0", "", F::Surgical, U::Piece, 12, 1100.00},
    {"SUTURE POLYGLACTIN 2-0", "", F::Surgical, U::Piece, 12, 2800.00},
    {"SURGICAL BLADE NO. 10", "", F::Surgical, U::Piece, 100, 900.00},
    {"SURGICAL BLADE NO. 15", "", F::Surgical, U::Piece, 100, 900.00},
    // laboratory supplies
    {"SPECIMEN CUP 60ML", "", F::Lab, U::Piece, 100, 350.00},
    {"EDTA TUBE 3ML", "", F::Lab, U::Piece, 100, 850.00},
    {"PLAIN TUBE RED TOP 5ML", "", F::Lab, U::Piece, 100, 700.00},
    {"BLOOD LANCET", "", F::Lab, U::Piece, 200, 300.00},
    {"GLUCOSE TEST STRIPS", "", F::Lab, U::Piece, 50, 950.00},
    {"URINALYSIS REAGENT STRIPS", "", F::Lab, U::Piece, 100, 1200.00},
};

// Seventeen generic names for isHighAlert, which is true only for an exact match. "HEPARIN"
// matches, but "heparin", the item name "HEPARIN 5000IU/ML 5ML VIAL" and a supply row's empty
// generic do not. The three insulins and OXYTOCIN also appear in kRefrigerated.
constexpr const char* kHighAlert[] = {
    "MORPHINE", "NALBUPHINE", "INSULIN HUMAN REGULAR", "INSULIN HUMAN ISOPHANE", "INSULIN GLARGINE",
    "HEPARIN", "ENOXAPARIN", "POTASSIUM CHLORIDE", "MAGNESIUM SULFATE", "MIDAZOLAM", "PROPOFOL",
    "KETAMINE", "NOREPINEPHRINE", "EPINEPHRINE", "DOPAMINE", "AMIODARONE", "OXYTOCIN",
};

// Six generic names for isRefrigerated. Lookups go by generic, not by item name, so the PENICILLIN
// G 5M UNITS VIAL row is found only through its generic BENZYLPENICILLIN.
constexpr const char* kRefrigerated[] = {
    "INSULIN HUMAN REGULAR", "INSULIN HUMAN ISOPHANE", "INSULIN GLARGINE", "OXYTOCIN",
    "METHYLERGOMETRINE", "BENZYLPENICILLIN",
};

// Linear search of a fixed array of C strings. N is deduced from the array reference, so only a
// real array binds to `list`, never a pointer to its first element.
template <std::size_t N>
bool contains(const char* const (&list)[N], const char* name)
{
    // Each entry is compared in full with strcmp, so a match is exact and case-sensitive with no
    // trimming: "MORPHINE " with a trailing space fails. `name` must point at a NUL-terminated
    // string.
    for (const char* entry : list)
        if (std::strcmp(entry, name) == 0)
            return true;
    // Reached when no entry matched, after 17 comparisons for kHighAlert or 6 for kRefrigerated.
    return false;
}

} // namespace

// Text for a pack holding `packing` units of `unitName`. A single unit reads "PER " plus the name;
// a larger pack gives the count, the plural name and " PER PACK".
QString packDescription(int packing, const QString& unitName)
{
    // Any packing of 1 or less takes this branch, zero and negatives included. So (1, "BOTTLE")
    // and (0, "BOTTLE") both give "PER BOTTLE", and no plural is formed.
    if (packing <= 1)
        return QStringLiteral("PER ") + unitName;
    // The ES ending applies to names ending in X, CH or SH. endsWith is case-sensitive here, so
    // only upper-case names like those in kUnits are caught. "BOX" takes ES, while "SACHET" ends
    // in ET and "PACK" in CK, so both take S.
    const bool es = unitName.endsWith(QLatin1Char('X')) || unitName.endsWith(QLatin1String("CH"))
                    || unitName.endsWith(QLatin1String("SH"));
    // arg(packing) fills %1, then the two-string arg fills %2 and %3 together, so the suffix lands
    // straight after the name. (100, "TABLET") gives "100 TABLETS PER PACK", and (12, "BOX") gives
    // "12 BOXES PER PACK".
    return QStringLiteral("%1 %2%3 PER PACK").arg(packing).arg(unitName, es ? QStringLiteral("ES") : QStringLiteral("S"));
}

// Each accessor returns a span over a constexpr array with static storage. The span therefore
// stays valid for the whole run, keeps the order written above, and allows no changes to the
// elements through it.
std::span<const char* const> unitNames() { return kUnits; }
// Five terms, in ascending number and day order.
std::span<const Terms> terms() { return kTerms; }
// Six fictional suppliers. NORTHSTAR MEDICAL SUPPLIES is the only one whose flag is false and the
// only one whose number is 1.
std::span<const Supplier> suppliers() { return kSuppliers; }
std::span<const ItemClass> itemClasses() { return kItemClasses; }
std::span<const Named> categories() { return kCategories; }
// Positions here, counted from 1, are the numbers rulesFor returns first.
std::span<const char* const> groupTypes() { return kGroupTypes; }
// Turning a Generic's class number into a name needs one subtracted, because the numbers are
// 1-based: class 16 is index 15, OXYTOCICS.
std::span<const char* const> formularyClasses() { return kFormularyClasses; }
std::span<const Generic> generics() { return kGenerics; }
// The last two fields of a row are the pack size and the list cost of one pack. PARACETAMOL 500MG
// TAB costs 95.00 for 100 tablets, or 0.95 a tablet, and every row with an empty generic has a
// Supply, Surgical or Lab form.
std::span<const Item> items() { return kItems; }

// Maps a form to fixed values: a kGroupTypes position, a code equal to one in kItemClasses, a code
// equal to one in kCategories, and two numbers. Supply, Surgical and Lab share group 9 but differ
// in the two codes.
FormRules rulesFor(Form form)
{
    switch (form) {
    // The eight drug forms take group numbers 1 to 8 in kGroupTypes order, with category "1". All
    // of them except IvFluid also take class "1" and the 30/20 pair.
    case Form::Oral: return {1, "1", "1", 30, 20};
    case Form::OralLiquid: return {2, "1", "1", 30, 20};
    case Form::Injection: return {3, "1", "1", 30, 20};
    // IvFluid alone uses class "2", equal to INTRAVENOUS FLUIDS, and the 25/15 pair, while its
    // category stays "1".
    case Form::IvFluid: return {4, "2", "1", 25, 15};
    case Form::Topical: return {5, "1", "1", 30, 20};
    case Form::Respiratory: return {6, "1", "1", 30, 20};
    case Form::Eye: return {7, "1", "1", 30, 20};
    case Form::Rectal: return {8, "1", "1", 30, 20};
    // The non-drug forms take class "3", "4" or "5", category "2" or "3", and the 20/10 pair. In
    // every case the fourth value is 10 more than the fifth.
    case Form::Supply: return {9, "3", "2", 20, 10};
    case Form::Surgical: return {9, "4", "2", 20, 10};
    case Form::Lab: return {9, "5", "3", 20, 10};
    }
    // Reached only for a Form value matching none of the cases above, such as one cast from an
    // out-of-range integer. It returns the same values as Supply.
    return {9, "3", "2", 20, 10};
}

// True for every form except Supply, Surgical and Lab, so IvFluid, Eye and Topical count as drugs.
// For the listed forms this agrees with rulesFor: a form is a drug exactly when its category code
// there is "1".
bool isDrug(Form form)
{
    // A Form value outside the enumerators counts as a drug here, while rulesFor gives it the
    // Supply values.
    return form != Form::Supply && form != Form::Surgical && form != Form::Lab;
}

// Takes the generic name, not the item name, and matches it exactly against kHighAlert.
bool isHighAlert(const char* generic) { return contains(kHighAlert, generic); }
// Same exact lookup against kRefrigerated. "OXYTOCIN", "METHYLERGOMETRINE" and "INSULIN GLARGINE"
// give true; "MORPHINE" gives false.
bool isRefrigerated(const char* generic) { return contains(kRefrigerated, generic); }

} // namespace sampledata::catalog
