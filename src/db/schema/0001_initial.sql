-- Initial schema of the inventory database: every table the client reads or
-- writes, including the login users, the tables other programs fill and the
-- report work tables. No foreign keys: other programs write these tables and
-- data loads arrive in any order, so links are kept by indexes only.

-- Number allocation (db::nextCounter)

CREATE TABLE tbInvCounter (
    CounterName VARCHAR(50) NOT NULL PRIMARY KEY,
    CounterValue BIGINT NOT NULL
);

-- Users and rights

CREATE TABLE tbPasswordMain (
    EmployeeId VARCHAR(20) NOT NULL PRIMARY KEY,
    Password VARCHAR(255),
    DepartmentID VARCHAR(50),
    Right_Code1 VARCHAR(1),
    Right_Code2 VARCHAR(1)
);
CREATE INDEX ix_tbpasswordmain_departmentid ON tbPasswordMain (DepartmentID);

CREATE TABLE tbInvUserSettings (
    UserID VARCHAR(20) NOT NULL PRIMARY KEY,
    isPOTransaction INTEGER,
    isPODelete INTEGER,
    isPU INTEGER,
    isWD INTEGER,
    isRT INTEGER,
    isAD INTEGER,
    isMaster INTEGER,
    isMasterIPM INTEGER,
    isMasterOPM INTEGER,
    isMasterLC INTEGER,
    isMasterAC INTEGER,
    isMasterPacking INTEGER,
    isLocation INTEGER,
    isLocationIPM INTEGER,
    isLocationOPM INTEGER,
    isLocationIPP INTEGER,
    isLocationOPP INTEGER,
    isLocationTable INTEGER,
    isSupplierTable INTEGER,
    isProdClassTable INTEGER,
    isTermsTable INTEGER,
    isUOMTable INTEGER,
    isUpdateIPP INTEGER,
    isUpdateOPP INTEGER,
    isRecomputeInvBalance INTEGER,
    isUpdateStockCardBalance INTEGER,
    isSystemSettings INTEGER,
    isRIV INTEGER,
    isRIVDelete INTEGER,
    isUpdateLocationTable INTEGER,
    isViewCompanyPrice INTEGER,
    isVerifyInventoryRequest INTEGER,
    isViewMarkup INTEGER,
    isApproveRIV INTEGER,
    isPOCreate INTEGER,
    isPOEdit INTEGER,
    isRIVCreate INTEGER,
    isRIVEdit INTEGER,
    isRRCreate INTEGER,
    isRREdit INTEGER,
    isRRDelete INTEGER,
    isApproveRRCorrection INTEGER,
    isApproveWDCorrection INTEGER,
    POSuffix VARCHAR(1)
);

CREATE TABLE tbInvUserSettingsReport (
    UserID VARCHAR(20) NOT NULL PRIMARY KEY,
    isStockCard INTEGER,
    isMILByLoc INTEGER,
    isMILCon INTEGER,
    isMILBir INTEGER,
    isPSL INTEGER,
    isForOrder INTEGER,
    isSumOfIssuance INTEGER,
    isPriceList INTEGER,
    isFormRep INTEGER,
    isExpiringDrugs INTEGER,
    isInvMon INTEGER,
    isSumOfSales INTEGER,
    isPrintInv INTEGER,
    isPrintRR INTEGER,
    isPrintMRIS INTEGER,
    isPrintReturn INTEGER,
    isRepOnCor INTEGER,
    isPrintPIP INTEGER,
    isPrintPC INTEGER,
    isPrintPRRep INTEGER,
    isUnPORep INTEGER,
    isPRQuery INTEGER,
    isRepDiscSup INTEGER,
    isRepListRR INTEGER,
    isDOHRep INTEGER
);

CREATE TABLE tbInvUserLocation (
    UserID VARCHAR(20) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    PRIMARY KEY (UserID, LocationID)
);
CREATE INDEX ix_tbinvuserlocation_locationid ON tbInvUserLocation (LocationID);

-- Employees, reached through the employee procedures; the narrower list is
-- the employees who log in to this program (tbPasswordMain).
CREATE TABLE tbInvEmployee (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    EmployeeName VARCHAR(255)
);
CREATE INDEX ix_tbinvemployee_lastname ON tbInvEmployee (LastName);
CREATE INDEX ix_tbinvemployee_employeename ON tbInvEmployee (EmployeeName);

-- Default signatories: 1 receiving officer, 2 validating officer.
CREATE TABLE tbInvSignatory (
    SignatoryType INTEGER NOT NULL PRIMARY KEY,
    EmployeeID VARCHAR(20)
);

-- One line per notable action of a user.
CREATE TABLE tbInvUserLog (
    LogID {ROWID},
    UserID VARCHAR(20),
    ProgramName VARCHAR(50),
    LogText VARCHAR(1000),
    LogDate {DATETIME}
);
CREATE INDEX ix_tbinvuserlog_userid ON tbInvUserLog (UserID);
CREATE INDEX ix_tbinvuserlog_logdate ON tbInvUserLog (LogDate);

-- Hospital settings (single-row tables)

CREATE TABLE tbHospitalInfo (
    Company VARCHAR(255),
    Address1 VARCHAR(255),
    ClientName VARCHAR(50),
    VAT DOUBLE PRECISION,
    POMonthsToDeliver DOUBLE PRECISION,
    SSL DOUBLE PRECISION,
    MinimumOrAverage INTEGER,
    ForOrderRounding DOUBLE PRECISION,
    isListCost INTEGER,
    IsCanConvert INTEGER,
    IsCanCovertKit INTEGER,
    IsAllowMultiPO INTEGER,
    isPOEntered INTEGER,
    isPORePrint INTEGER,
    IsPOAllRights INTEGER,
    IsRIVAllRights INTEGER,
    IsRRAllRights INTEGER,
    IsRIVSupplier INTEGER,
    IsApproveCorrection INTEGER,
    isZeroVoucher INTEGER,
    IsPrintRRWithCorrection INTEGER,
    IsRSAutomatic INTEGER,
    isWDNumberEntered INTEGER,
    IsWDEntered INTEGER,
    isWDPerLocation INTEGER,
    IsUpdateWDPostingDate INTEGER,
    IsLoadProgram INTEGER,
    isBelvoraMarkUp INTEGER,
    isHMOMarkUp INTEGER,
    DOHUserName VARCHAR(255),
    DOHPassword VARCHAR(255)
);

CREATE TABLE tbPharmaBelvoraMarkup (
    Markup DOUBLE PRECISION
);

CREATE TABLE tbInvHMOMarkUp (
    HMOMarkUp DOUBLE PRECISION
);

-- Master data and code tables

CREATE TABLE tbInvMaster (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(30),
    ItemDesc VARCHAR(50),
    BrandName VARCHAR(255),
    BarCode VARCHAR(15),
    OldItemID VARCHAR(50),
    DOHCode VARCHAR(255),
    GLCode VARCHAR(20),
    ItemStatus INTEGER,
    SupplierID VARCHAR(10),
    ManufacturerID VARCHAR(10),
    GenericID VARCHAR(50),
    ItemClassificationID VARCHAR(10),
    UnitOfMeasureID INTEGER,
    GroupCode INTEGER,
    ItemCategory VARCHAR(50),
    SubClass VARCHAR(50),
    AntibioticClassID VARCHAR(50),
    KitID VARCHAR(50),
    PrescriptionID VARCHAR(50),
    Packing INTEGER,
    ListCost DOUBLE PRECISION,
    AverageCost NUMERIC(19,4),
    MarkupIn DOUBLE PRECISION,
    MarkupOut DOUBLE PRECISION,
    DownTime DOUBLE PRECISION,
    FixedPrice NUMERIC(19,4),
    FixedCharge NUMERIC(19,4),
    FixedEmp NUMERIC(19,4),
    MacDiscAmount NUMERIC(19,4),
    MacDiscPercent DOUBLE PRECISION,
    ExpiryDate {DATETIME},
    MacQuantity DOUBLE PRECISION,
    OralInject VARCHAR(1),
    IsSeniorDiscounted INTEGER,
    WithLOTNumber INTEGER,
    WithByProduct INTEGER,
    WithContract INTEGER,
    ContractDate {DATETIME},
    MedicareType VARCHAR(1),
    MedicareCategory VARCHAR(1),
    NM_MedicareType VARCHAR(1),
    NM_MedicareCategory VARCHAR(1),
    ItemClass VARCHAR(1),
    IncludeInStatement INTEGER,
    isHighAlert INTEGER,
    isRefrigerated INTEGER,
    Indication VARCHAR(2000),
    Dosage VARCHAR(2000),
    SpecPrec VARCHAR(2000),
    AdvReac VARCHAR(2000),
    Interaction VARCHAR(2000),
    Preg VARCHAR(2000),
    PrePostAdv VARCHAR(2000),
    Reconstitution VARCHAR(2000),
    Stability VARCHAR(2000),
    Storage VARCHAR(2000),
    PharmaForm VARCHAR(255),
    IsBelvora INTEGER,
    IsHMO INTEGER,
    IncludeInMasterRpt INTEGER,
    MDRPDrugPrice DOUBLE PRECISION
);
CREATE INDEX ix_tbinvmaster_barcode ON tbInvMaster (BarCode);
-- A bar code names one item; items without one (empty or the legacy '0')
-- are left out of the uniqueness rule.
CREATE UNIQUE INDEX ux_tbinvmaster_barcode ON tbInvMaster (BarCode) WHERE BarCode <> '' AND BarCode <> '0';
CREATE INDEX ix_tbinvmaster_itemname ON tbInvMaster (ItemName);
CREATE INDEX ix_tbinvmaster_supplierid ON tbInvMaster (SupplierID);
CREATE INDEX ix_tbinvmaster_manufacturerid ON tbInvMaster (ManufacturerID);
CREATE INDEX ix_tbinvmaster_genericid ON tbInvMaster (GenericID);
CREATE INDEX ix_tbinvmaster_itemclassificationid ON tbInvMaster (ItemClassificationID);
CREATE INDEX ix_tbinvmaster_kitid ON tbInvMaster (KitID);
CREATE INDEX ix_tbinvmaster_olditemid ON tbInvMaster (OldItemID);

CREATE TABLE tbInvClassification (
    ItemClassificationID VARCHAR(10) NOT NULL PRIMARY KEY,
    ItemClassificationName VARCHAR(50),
    Status VARCHAR(1),
    ClassificationType VARCHAR(1),
    isFixedAsset INTEGER,
    Starter INTEGER
);
CREATE INDEX ix_tbinvclassification_itemclassificationname ON tbInvClassification (ItemClassificationName);

CREATE TABLE tbInvSupplier (
    SupplierID VARCHAR(10) NOT NULL PRIMARY KEY,
    SupplierName VARCHAR(100),
    Status VARCHAR(1),
    SupplierType VARCHAR(1),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    Address3 VARCHAR(50),
    TelNum VARCHAR(50),
    ContactPerson VARCHAR(100),
    TermsID INTEGER,
    FreeGoods INTEGER NOT NULL DEFAULT 0,
    isVAT INTEGER NOT NULL DEFAULT 0,
    SSL DOUBLE PRECISION,
    POMonthsToDeliver DOUBLE PRECISION,
    DTDay DOUBLE PRECISION,
    DOHSupplierCode VARCHAR(50)
);
CREATE INDEX ix_tbinvsupplier_suppliername ON tbInvSupplier (SupplierName);

CREATE TABLE tbInvTerms (
    TermsID INTEGER NOT NULL PRIMARY KEY,
    Terms VARCHAR(50),
    NoDays DOUBLE PRECISION,
    Status VARCHAR(1)
);
CREATE INDEX ix_tbinvterms_terms ON tbInvTerms (Terms);

CREATE TABLE tbInvUnitOfMeasure (
    UnitOfMeasureID INTEGER NOT NULL PRIMARY KEY,
    UnitOfMeasure VARCHAR(30),
    Status VARCHAR(1)
);
CREATE INDEX ix_tbinvunitofmeasure_unitofmeasure ON tbInvUnitOfMeasure (UnitOfMeasure);

CREATE TABLE tbInvLocation (
    LocationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Location VARCHAR(50),
    Status VARCHAR(1),
    IsWareHouse INTEGER,
    isDispensingArea INTEGER,
    AllowOrder INTEGER,
    isFentiqPrice INTEGER,
    MarkUp DOUBLE PRECISION,
    ExcludePriceUpdate INTEGER,
    RRPrefix VARCHAR(5),
    POPrefix VARCHAR(2),
    WDPrefix VARCHAR(10),
    WDCounter INTEGER,
    DivisionID VARCHAR(4),
    LocationTypeID VARCHAR(5),
    BusinessTypeID VARCHAR(5),
    InventoryType VARCHAR(50),
    CeilingDays DOUBLE PRECISION,
    FloorDays DOUBLE PRECISION,
    LTDay DOUBLE PRECISION,
    CONSTRAINT ux_tbinvlocation_location UNIQUE (Location)
);
CREATE INDEX ix_tbinvlocation_divisionid ON tbInvLocation (DivisionID);

CREATE TABLE tbInvLocationType (
    LocationTypeID VARCHAR(5) NOT NULL PRIMARY KEY,
    LocationType VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbInvBusinessType (
    BusinessTypeID VARCHAR(5) NOT NULL PRIMARY KEY,
    BusinessType VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbInvDivision (
    DivisionID VARCHAR(4) NOT NULL PRIMARY KEY,
    DivisionName VARCHAR(50),
    Status VARCHAR(1)
);

CREATE TABLE tbInvCategory (
    CategoryID VARCHAR(50) NOT NULL PRIMARY KEY,
    Category VARCHAR(30),
    Active VARCHAR(1)
);

CREATE TABLE tbInvSubClass (
    SubClassID VARCHAR(50) NOT NULL PRIMARY KEY,
    SubClassDesc VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbInvGroupType (
    GroupCode INTEGER NOT NULL PRIMARY KEY,
    GroupDescription VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbPharmaCardType (
    CardTypeID INTEGER NOT NULL PRIMARY KEY,
    CardTypeName VARCHAR(30),
    Status VARCHAR(1)
);

-- Items a discount card type discounts.
CREATE TABLE tbPharmaCardDiscount (
    CardTypeID INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    TimePeriod DOUBLE PRECISION,
    FDiscount DOUBLE PRECISION,
    SDiscount DOUBLE PRECISION,
    ItemStatus INTEGER,
    Quantity DOUBLE PRECISION,
    FixedPrice NUMERIC(19,4),
    PRIMARY KEY (CardTypeID, ItemID)
);
CREATE INDEX ix_tbpharmacarddiscount_itemid ON tbPharmaCardDiscount (ItemID);

CREATE TABLE tbInvAntibioticClass (
    AntibioticClassID VARCHAR(50) NOT NULL PRIMARY KEY,
    AntibioticClass VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbInvKit (
    KitID VARCHAR(50) NOT NULL PRIMARY KEY,
    Kit VARCHAR(30),
    Active VARCHAR(1)
);

-- Component items of a kit.
CREATE TABLE tbInvKitItems (
    KitID VARCHAR(50) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    ItemStatus INTEGER,
    Quantity DOUBLE PRECISION,
    ListCost DOUBLE PRECISION,
    ForRetail VARCHAR(1),
    PRIMARY KEY (KitID, ItemID)
);
CREATE INDEX ix_tbinvkititems_itemid ON tbInvKitItems (ItemID);

CREATE TABLE tbInvPrescriptionInMaster (
    PrescriptionID VARCHAR(50) NOT NULL PRIMARY KEY,
    Prescription VARCHAR(30),
    Status VARCHAR(1)
);

CREATE TABLE tbInvCabinet (
    CabinetID VARCHAR(10) NOT NULL PRIMARY KEY,
    CabinetName VARCHAR(255),
    Status VARCHAR(1)
);

CREATE TABLE tbInvCurrency (
    CurrencyID INTEGER NOT NULL PRIMARY KEY,
    Currency VARCHAR(255),
    ValueInPeso DOUBLE PRECISION
);

CREATE TABLE tbInvProcurement (
    ProcurementID INTEGER NOT NULL PRIMARY KEY,
    Procurement VARCHAR(255)
);

-- Purchase types of receiving reports (PU_ID).
CREATE TABLE tbInvPurchaseType (
    PU_ID INTEGER NOT NULL PRIMARY KEY,
    TransType VARCHAR(50),
    NeedsPO INTEGER,
    isEP INTEGER
);

-- Formulary

CREATE TABLE tbforGeneric (
    GenericID VARCHAR(50) NOT NULL PRIMARY KEY,
    GenericName VARCHAR(255),
    ClassificationID VARCHAR(50)
);
CREATE INDEX ix_tbforgeneric_classificationid ON tbforGeneric (ClassificationID);
CREATE INDEX ix_tbforgeneric_genericname ON tbforGeneric (GenericName);

CREATE TABLE tbforClassification (
    ClassificationID VARCHAR(50) NOT NULL PRIMARY KEY,
    ClassificationName VARCHAR(255),
    Node_Key VARCHAR(255)
);
CREATE INDEX ix_tbforclassification_node_key ON tbforClassification (Node_Key);

CREATE TABLE tbForNodes (
    Node_ID VARCHAR(50),
    Node_Type INTEGER,
    Node_Key VARCHAR(255)
);
CREATE INDEX ix_tbfornodes_node_id_node_type ON tbForNodes (Node_ID, Node_Type);
CREATE INDEX ix_tbfornodes_node_key ON tbForNodes (Node_Key);

-- Item at location

CREATE TABLE tbInvent (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    OnHand DOUBLE PRECISION,
    ADSStock DOUBLE PRECISION NOT NULL DEFAULT 0,
    isADSStock INTEGER NOT NULL DEFAULT 0,
    LastInventoryCount {DATETIME},
    ManualCount DOUBLE PRECISION,
    ExpiryDate {DATETIME},
    ItemStatus INTEGER,
    Markup_In DOUBLE PRECISION,
    Markup_Out DOUBLE PRECISION,
    SellingPriceIn NUMERIC(19,4),
    SellingPriceOut NUMERIC(19,4),
    PriceStatusIn VARCHAR(1),
    PriceStatusOut VARCHAR(1),
    AverageCost NUMERIC(19,4),
    MinStockLevel DOUBLE PRECISION,
    AveConsumption DOUBLE PRECISION,
    isFloor INTEGER NOT NULL DEFAULT 0,
    isCeiling INTEGER NOT NULL DEFAULT 0,
    Floor DOUBLE PRECISION NOT NULL DEFAULT 0,
    Ceiling DOUBLE PRECISION NOT NULL DEFAULT 0,
    GLCode VARCHAR(16),
    TransCode VARCHAR(20),
    isConvenience INTEGER,
    WithVAT INTEGER,
    FixedPrice NUMERIC(19,4),
    FixedCharge NUMERIC(19,4),
    FixedEmp NUMERIC(19,4),
    ListCost DOUBLE PRECISION DEFAULT 0,
    CabinetID VARCHAR(10),
    PRIMARY KEY (LocationID, ItemID)
);
CREATE INDEX ix_tbinvent_itemid ON tbInvent (ItemID);

-- Stock card and counts

CREATE TABLE tbInvStockCard (
    RowID {ROWID},
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    TransDate {DATETIME},
    SummaryCode VARCHAR(2),
    ItemType VARCHAR(1),
    Quantity DOUBLE PRECISION,
    Balance DOUBLE PRECISION,
    RefNum VARCHAR(50),
    TargetLocationID VARCHAR(10),
    RRecordNumber BIGINT,
    NetCost DOUBLE PRECISION,
    Amount DOUBLE PRECISION,
    LotNumber VARCHAR(15),
    Consumption_Date {DATETIME},
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbinvstockcard_locationid_itemid_transdate ON tbInvStockCard (LocationID, ItemID, TransDate);
CREATE INDEX ix_tbinvstockcard_itemid_transdate ON tbInvStockCard (ItemID, TransDate);
CREATE INDEX ix_tbinvstockcard_refnum ON tbInvStockCard (RefNum);
CREATE INDEX ix_tbinvstockcard_rrecordnumber ON tbInvStockCard (RRecordNumber);

CREATE TABLE tbInvAdjustment (
    RowID {ROWID},
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    TransNum VARCHAR(10),
    TransDate {DATETIME},
    OldBalance DOUBLE PRECISION,
    NewBalance DOUBLE PRECISION,
    AverageCost NUMERIC(19,4),
    CorrectionDate {DATETIME},
    UserID VARCHAR(20),
    ExpiryDate {DATETIME},
    Purpose VARCHAR(255)
);
CREATE INDEX ix_tbinvadjustment_locationid_itemid_transdate ON tbInvAdjustment (LocationID, ItemID, TransDate);
CREATE INDEX ix_tbinvadjustment_transnum ON tbInvAdjustment (TransNum);
CREATE INDEX ix_tbinvadjustment_purpose ON tbInvAdjustment (Purpose);

-- Receiving and returns

CREATE TABLE tbInvRRHeader (
    RecordNumber BIGINT NOT NULL PRIMARY KEY,
    SummaryCode VARCHAR(2),
    RRNumber VARCHAR(50),
    Status VARCHAR(1),
    LocationID VARCHAR(10),
    SupplierID VARCHAR(10),
    TransDate {DATETIME},
    TransNum VARCHAR(50),
    PONumber VARCHAR(50),
    DocNum VARCHAR(15),
    PORecordNumber BIGINT,
    MultiPORecNum VARCHAR(50),
    PU_ID INTEGER,
    InvoiceDate {DATETIME},
    PODate {DATETIME},
    RIVDate {DATETIME},
    RIVNumber VARCHAR(50),
    RequisitionerUserID VARCHAR(20),
    Purchaser VARCHAR(20),
    TermsID INTEGER,
    DeliveryNum VARCHAR(50),
    DeliveryDate {DATETIME},
    Remarks VARCHAR(255),
    EmergencyPurchase INTEGER,
    CorrectionEntry INTEGER NOT NULL DEFAULT 0,
    OldRecordNumber BIGINT,
    Approvedby VARCHAR(20),
    ApprovedDate {DATETIME},
    Voucher VARCHAR(50),
    DeliveryStatus VARCHAR(255)
);
CREATE INDEX ix_tbinvrrheader_locationid ON tbInvRRHeader (LocationID);
CREATE INDEX ix_tbinvrrheader_supplierid ON tbInvRRHeader (SupplierID);
CREATE INDEX ix_tbinvrrheader_rrnumber ON tbInvRRHeader (RRNumber);
CREATE INDEX ix_tbinvrrheader_transnum ON tbInvRRHeader (TransNum);
CREATE INDEX ix_tbinvrrheader_ponumber ON tbInvRRHeader (PONumber);
CREATE INDEX ix_tbinvrrheader_porecordnumber ON tbInvRRHeader (PORecordNumber);
CREATE INDEX ix_tbinvrrheader_oldrecordnumber ON tbInvRRHeader (OldRecordNumber);

CREATE TABLE tbInvRRDetails (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    ItemID VARCHAR(20),
    Quantity DOUBLE PRECISION,
    Packing INTEGER,
    ListCost DOUBLE PRECISION,
    NetCost DOUBLE PRECISION,
    TotalNetCost DOUBLE PRECISION,
    AverageCost NUMERIC(19,4),
    Discount DOUBLE PRECISION,
    AddDiscount NUMERIC(19,4),
    Deal1 DOUBLE PRECISION,
    Deal2 DOUBLE PRECISION,
    VAT DOUBLE PRECISION,
    VatInclusive VARCHAR(1),
    QtyOrdered DOUBLE PRECISION,
    BackOrder DOUBLE PRECISION,
    LotNumber VARCHAR(15),
    ExpirationDate {DATETIME},
    FreeGoods INTEGER,
    Donation INTEGER,
    Regular INTEGER,
    PORecordNumber BIGINT,
    PONumber VARCHAR(50),
    POSequenceNumber BIGINT,
    isADS INTEGER,
    isTrans INTEGER,
    isConvertKit INTEGER,
    isUpdateAllLoc VARCHAR(1)
);
CREATE INDEX ix_tbinvrrdetails_recordnumber ON tbInvRRDetails (RecordNumber);
CREATE INDEX ix_tbinvrrdetails_itemid ON tbInvRRDetails (ItemID);
CREATE INDEX ix_tbinvrrdetails_porecordnumber_posequencenumber ON tbInvRRDetails (PORecordNumber, POSequenceNumber);

CREATE TABLE tbinvItemTransfer (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    ReceivingItem VARCHAR(20),
    Status VARCHAR(1),
    SourceItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    QtyTransferred DOUBLE PRECISION,
    ListCostSource DOUBLE PRECISION,
    CostPerUnit DOUBLE PRECISION,
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbinvitemtransfer_recordnumber ON tbinvItemTransfer (RecordNumber);

CREATE TABLE tbInvKitConvert (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    Status VARCHAR(1),
    ItemID VARCHAR(20),
    LocationID VARCHAR(10),
    Quantity DOUBLE PRECISION,
    ListCost DOUBLE PRECISION,
    UserID VARCHAR(20),
    DocNum VARCHAR(50)
);
CREATE INDEX ix_tbinvkitconvert_recordnumber ON tbInvKitConvert (RecordNumber);

-- Last credit-memo number handed to a return (single row).
CREATE TABLE tbInvCreditMemoNumber (
    CreditMemo VARCHAR(50)
);

-- Purchase orders

CREATE TABLE tbInvPOHeader (
    RecordNumber BIGINT NOT NULL PRIMARY KEY,
    PONumber VARCHAR(20),
    OrderDate {DATETIME},
    OrderStatus VARCHAR(1),
    SupplierID VARCHAR(10),
    LocationID VARCHAR(10),
    Requisitioner VARCHAR(20),
    RIVNumber VARCHAR(20),
    RIVDate {DATETIME},
    TotalCost NUMERIC(19,4),
    Remarks VARCHAR(50),
    TermsID INTEGER,
    CancelDate {DATETIME},
    Footer VARCHAR(254),
    isVat INTEGER,
    Accredited INTEGER,
    Delivered INTEGER,
    ProcurementID INTEGER,
    CurrencyID INTEGER,
    Discount DOUBLE PRECISION,
    FixedDiscount NUMERIC(19,4),
    isEP INTEGER,
    InvoiceNumber VARCHAR(10),
    EmployeeID VARCHAR(20),
    UserID VARCHAR(20),
    isPrinted INTEGER,
    PreparedBy VARCHAR(20),
    RequestedBy VARCHAR(20),
    CheckedBy VARCHAR(20),
    ApprovedBy VARCHAR(20),
    RecommendedBy VARCHAR(20),
    CONSTRAINT ux_tbinvpoheader_ponumber UNIQUE (PONumber)
);
CREATE INDEX ix_tbinvpoheader_supplierid ON tbInvPOHeader (SupplierID);
CREATE INDEX ix_tbinvpoheader_locationid ON tbInvPOHeader (LocationID);
CREATE INDEX ix_tbinvpoheader_userid ON tbInvPOHeader (UserID);
CREATE INDEX ix_tbinvpoheader_rivnumber ON tbInvPOHeader (RIVNumber);

CREATE TABLE tbInvPODetails (
    RecordNumber BIGINT NOT NULL,
    PONumber VARCHAR(20),
    SequenceNumber BIGINT NOT NULL,
    ItemID VARCHAR(20),
    Quantity DOUBLE PRECISION,
    Packing INTEGER,
    UnitOfMeasureID INTEGER,
    UnitCost NUMERIC(19,4),
    Total NUMERIC(19,4),
    Discount DOUBLE PRECISION,
    AddDiscount NUMERIC(19,4),
    NetAmount NUMERIC(19,4),
    WithVAT VARCHAR(1),
    Free DOUBLE PRECISION,
    DownTime DOUBLE PRECISION,
    MinStock DOUBLE PRECISION,
    AvgCons DOUBLE PRECISION,
    OnHand DOUBLE PRECISION,
    StartDate {DATETIME},
    EndDate {DATETIME},
    MinimumOrAverage INTEGER,
    LocationID VARCHAR(10),
    RIVNumber VARCHAR(20),
    RIVRecordNumber BIGINT,
    OrigItemID VARCHAR(20),
    OrderStatus VARCHAR(1),
    BackOrder DOUBLE PRECISION,
    QuantityRecv DOUBLE PRECISION,
    RePONumber BIGINT,
    PRIMARY KEY (RecordNumber, SequenceNumber)
);
CREATE INDEX ix_tbinvpodetails_ponumber ON tbInvPODetails (PONumber);
CREATE INDEX ix_tbinvpodetails_itemid ON tbInvPODetails (ItemID);
CREATE INDEX ix_tbinvpodetails_rivrecordnumber ON tbInvPODetails (RIVRecordNumber);

CREATE TABLE tbInvPOFree (
    RowID {ROWID},
    PORecordNumber BIGINT NOT NULL,
    ItemID VARCHAR(20),
    Qty DOUBLE PRECISION,
    PONumber VARCHAR(20),
    TotalCost NUMERIC(19,4)
);
CREATE INDEX ix_tbinvpofree_porecordnumber ON tbInvPOFree (PORecordNumber);

CREATE TABLE ponumnew (
    POYear INTEGER,
    PONumber INTEGER
);

-- Requisitions

CREATE TABLE tbInvRIVHeader (
    RecordNumber BIGINT NOT NULL PRIMARY KEY,
    RIVNumber VARCHAR(20),
    RIVDate {DATETIME},
    LocationID VARCHAR(10),
    Purpose VARCHAR(255),
    Requisitioner VARCHAR(20),
    UserID VARCHAR(20),
    isEP INTEGER,
    SupplierID VARCHAR(10),
    Approvedby VARCHAR(20),
    ApprovedDate {DATETIME}
);
CREATE INDEX ix_tbinvrivheader_rivnumber ON tbInvRIVHeader (RIVNumber);
CREATE INDEX ix_tbinvrivheader_locationid ON tbInvRIVHeader (LocationID);
CREATE INDEX ix_tbinvrivheader_userid ON tbInvRIVHeader (UserID);
CREATE INDEX ix_tbinvrivheader_purpose ON tbInvRIVHeader (Purpose);

CREATE TABLE tbInvRIVDetails (
    RecordNumber BIGINT NOT NULL,
    SequenceNumber BIGINT NOT NULL,
    ItemID VARCHAR(20),
    Description VARCHAR(255),
    Qty DOUBLE PRECISION,
    UOM INTEGER,
    Packing INTEGER,
    BOH DOUBLE PRECISION,
    AMC DOUBLE PRECISION,
    DDate {DATETIME},
    DQty DOUBLE PRECISION,
    UnitCost NUMERIC(19,4),
    UnitCost1 NUMERIC(19,4),
    UnitCost2 NUMERIC(19,4),
    UnitCost3 NUMERIC(19,4),
    Generic INTEGER,
    DT DOUBLE PRECISION,
    SSL DOUBLE PRECISION,
    Remarks VARCHAR(255),
    StockUsed DOUBLE PRECISION,
    Interval DOUBLE PRECISION,
    Consumption DOUBLE PRECISION,
    ReOrder DOUBLE PRECISION,
    PRIMARY KEY (RecordNumber, SequenceNumber)
);
CREATE INDEX ix_tbinvrivdetails_itemid ON tbInvRIVDetails (ItemID);

-- Transfers and requests

CREATE TABLE tbInvWithdrawHeader (
    RecordNumber BIGINT NOT NULL PRIMARY KEY,
    TransNum VARCHAR(50),
    TransDate {DATETIME},
    LocationID VARCHAR(10),
    TargetLocationID VARCHAR(10),
    Status VARCHAR(1),
    CorrectionEntry INTEGER,
    PostingDate {DATETIME},
    Approvedby VARCHAR(20),
    ApprovedDate {DATETIME}
);
CREATE INDEX ix_tbinvwithdrawheader_transnum ON tbInvWithdrawHeader (TransNum);
CREATE INDEX ix_tbinvwithdrawheader_locationid ON tbInvWithdrawHeader (LocationID);
CREATE INDEX ix_tbinvwithdrawheader_targetlocationid ON tbInvWithdrawHeader (TargetLocationID);

CREATE TABLE tbInvWithdrawDetails (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    ItemID VARCHAR(20),
    Quantity DOUBLE PRECISION,
    UnitCost NUMERIC(19,4),
    ForRetail VARCHAR(1),
    isADS INTEGER,
    ExpiryDate {DATETIME},
    isTrans INTEGER,
    isTransKit INTEGER
);
CREATE INDEX ix_tbinvwithdrawdetails_recordnumber ON tbInvWithdrawDetails (RecordNumber);
CREATE INDEX ix_tbinvwithdrawdetails_itemid ON tbInvWithdrawDetails (ItemID);

CREATE TABLE tbinvWDItemTransfer (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    ReceivingItem VARCHAR(20),
    Status VARCHAR(1),
    SourceItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    TargetLocation VARCHAR(10),
    QtyTransferred DOUBLE PRECISION,
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbinvwditemtransfer_recordnumber ON tbinvWDItemTransfer (RecordNumber);

CREATE TABLE tbInvWDKitItemTransfer (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    ReceivingItem VARCHAR(20),
    Status VARCHAR(1),
    SourceItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    TargetLocation VARCHAR(10),
    QtyTransferred DOUBLE PRECISION,
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbinvwdkititemtransfer_recordnumber ON tbInvWDKitItemTransfer (RecordNumber);

-- Inventory requests, written by other programs.
CREATE TABLE tbInvWithDrawRequest (
    DocumentNumber VARCHAR(50) NOT NULL PRIMARY KEY,
    Status VARCHAR(1),
    ProcessDate {DATETIME},
    ProcessBy VARCHAR(20),
    LocationID VARCHAR(10),
    TargetLocationID VARCHAR(10),
    TransNum VARCHAR(50),
    TransDate {DATETIME},
    CorrectionEntry INTEGER
);
CREATE INDEX ix_tbinvwithdrawrequest_locationid ON tbInvWithDrawRequest (LocationID);
CREATE INDEX ix_tbinvwithdrawrequest_targetlocationid ON tbInvWithDrawRequest (TargetLocationID);

CREATE TABLE tbInvWithDrawRequestDetails (
    RowID {ROWID},
    DocumentNumber VARCHAR(50) NOT NULL,
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    Quantity DOUBLE PRECISION,
    UnitCost NUMERIC(19,4),
    Total NUMERIC(19,4),
    ForRetail VARCHAR(1),
    isADS INTEGER,
    ExpiryDate {DATETIME},
    isTrans INTEGER
);
CREATE INDEX ix_tbinvwithdrawrequestdetails_documentnumber ON tbInvWithDrawRequestDetails (DocumentNumber);

-- Prices

CREATE TABLE tbInvUpdatePrice (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    UpdateType VARCHAR(1),
    PRIMARY KEY (LocationID, ItemID)
);

-- Changes of a batch selling-price update, one row per item, location and
-- price type ('I' in-patient, 'O' out-patient).
CREATE TABLE tbInvChangePrice (
    RowID {ROWID},
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    UpdateType VARCHAR(1),
    PriceType VARCHAR(1),
    ListCost DOUBLE PRECISION,
    Packing INTEGER,
    AverageCost NUMERIC(19,4),
    Markup DOUBLE PRECISION,
    OldPrice NUMERIC(19,4),
    NewPrice NUMERIC(19,4),
    UserID VARCHAR(20),
    ChangeDate {DATETIME}
);
CREATE INDEX ix_tbinvchangeprice_locationid_itemid ON tbInvChangePrice (LocationID, ItemID);
CREATE INDEX ix_tbinvchangeprice_userid ON tbInvChangePrice (UserID);

-- Recorded selling-price changes, one row per item, location and price type
-- ('I' in-patient, 'O' out-patient); Source names the writer.
CREATE TABLE tbInvPriceChangeLog (
    LogID {ROWID},
    ItemID VARCHAR(20),
    LocationID VARCHAR(10),
    PriceType VARCHAR(1),
    ListCost DOUBLE PRECISION,
    Packing INTEGER,
    AverageCost NUMERIC(19,4),
    Markup DOUBLE PRECISION,
    OldPrice NUMERIC(19,4),
    NewPrice NUMERIC(19,4),
    Source VARCHAR(20),
    UserID VARCHAR(20),
    ChangeDate {DATETIME}
);
CREATE INDEX ix_tbinvpricechangelog_locationid_pricetype_changedate ON tbInvPriceChangeLog (LocationID, PriceType, ChangeDate);
CREATE INDEX ix_tbinvpricechangelog_itemid ON tbInvPriceChangeLog (ItemID);
CREATE INDEX ix_tbinvpricechangelog_userid ON tbInvPriceChangeLog (UserID);

-- Payment requests

CREATE TABLE tbInvReqPaymentHeader (
    RecordNumber BIGINT NOT NULL PRIMARY KEY,
    SupplierID VARCHAR(10),
    Payee VARCHAR(255),
    TinNumber VARCHAR(20),
    AmountDue VARCHAR(20),
    DatePrepared {DATETIME},
    DueDate {DATETIME},
    SpecialInstructiions VARCHAR(255),
    RequestedBy VARCHAR(20),
    RecommendedBy VARCHAR(20),
    ApprovedBy VARCHAR(20),
    RecievedBy VARCHAR(20),
    RFPNumber VARCHAR(20),
    Status VARCHAR(1)
);
CREATE INDEX ix_tbinvreqpaymentheader_supplierid ON tbInvReqPaymentHeader (SupplierID);

CREATE TABLE tbInvReqPaymentDetails (
    RowID {ROWID},
    RecordNumber BIGINT NOT NULL,
    Invoice VARCHAR(40),
    RRNumber VARCHAR(40),
    PONumber VARCHAR(40),
    CBPNumber VARCHAR(40),
    Amount NUMERIC(19,4),
    UserID VARCHAR(20)
);
CREATE INDEX ix_tbinvreqpaymentdetails_recordnumber ON tbInvReqPaymentDetails (RecordNumber);

-- Report work tables: each report reads only the rows of its own session.

CREATE TABLE tbInvRptMasterInvList (
    SessionKey VARCHAR(64) NOT NULL,
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    ItemDesc VARCHAR(255),
    SupplierID VARCHAR(10),
    SupplierName VARCHAR(255),
    ItemClassificationID VARCHAR(10),
    ClassificationName VARCHAR(255),
    GenericName VARCHAR(255),
    UnitOfMeasure VARCHAR(30),
    Packing INTEGER,
    BeginningBalance DOUBLE PRECISION,
    QuantityIn DOUBLE PRECISION,
    Sales DOUBLE PRECISION,
    CreditMemo DOUBLE PRECISION,
    Withdrawal DOUBLE PRECISION,
    Adjustment DOUBLE PRECISION,
    QuantityOut DOUBLE PRECISION,
    OnHand DOUBLE PRECISION,
    ListCost DOUBLE PRECISION,
    AverageCost NUMERIC(19,4),
    TotalCost NUMERIC(19,4)
);
CREATE INDEX ix_tbinvrptmasterinvlist_sessionkey ON tbInvRptMasterInvList (SessionKey);

CREATE TABLE tbInvRptIssuance (
    SessionKey VARCHAR(64) NOT NULL,
    LocationID VARCHAR(10),
    TargetLocationID VARCHAR(10),
    TargetLocation VARCHAR(50),
    TransDate {DATETIME},
    RefNum VARCHAR(50),
    SummaryCode VARCHAR(2),
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    ItemDesc VARCHAR(255),
    ItemClassificationID VARCHAR(10),
    ClassificationName VARCHAR(255),
    UnitOfMeasure VARCHAR(30),
    Quantity DOUBLE PRECISION,
    UnitCost NUMERIC(19,4),
    Amount NUMERIC(19,4),
    ForRetail VARCHAR(1),
    ExpiryDate {DATETIME}
);
CREATE INDEX ix_tbinvrptissuance_sessionkey ON tbInvRptIssuance (SessionKey);

CREATE TABLE tbInvRptFormulary (
    SessionKey VARCHAR(64) NOT NULL,
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    ItemDesc VARCHAR(255),
    OnHand DOUBLE PRECISION,
    AverageCost NUMERIC(19,4),
    GenericName VARCHAR(255),
    ClassificationName VARCHAR(255),
    ListCost DOUBLE PRECISION,
    Packing INTEGER
);
CREATE INDEX ix_tbinvrptformulary_sessionkey ON tbInvRptFormulary (SessionKey);

CREATE TABLE tbInvRptPriceList (
    SessionKey VARCHAR(64) NOT NULL,
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    ItemDesc VARCHAR(255),
    OnHand DOUBLE PRECISION,
    PriceIn NUMERIC(19,4),
    PriceOut NUMERIC(19,4),
    ItemClassification VARCHAR(255),
    Listcost DOUBLE PRECISION,
    MarkupIn DOUBLE PRECISION,
    MarkupOut DOUBLE PRECISION,
    Packing INTEGER
);
CREATE INDEX ix_tbinvrptpricelist_sessionkey ON tbInvRptPriceList (SessionKey);

CREATE TABLE tbInvPostedMasterInventoryList (
    LocationID VARCHAR(10),
    StartDate {DATETIME},
    EndDate {DATETIME}
);
CREATE INDEX ix_tbinvpostedmasterinventorylist_locationid_startdate ON tbInvPostedMasterInventoryList (LocationID, StartDate);

-- Background window

CREATE TABLE tbInvSayingOfTheDay (
    SayingID {ROWID},
    Saying VARCHAR(1000),
    Saying2 VARCHAR(1000),
    verse VARCHAR(255)
);
