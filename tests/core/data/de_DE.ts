<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HbLanguageManager_</name>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
</context>
</TS>
