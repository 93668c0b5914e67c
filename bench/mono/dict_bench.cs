// dict_bench.cs - times Mono's BinaryFormatter plus Base64 on a flag dictionary, both ways: the
// work the game's dictionary encoding and decoding replace, for bench/save_bench.cpp to compare
// against.
//
// Build:  mcs -out:dict_bench.exe dict_bench.cs
// Run:    mono dict_bench.exe KEYS_FILE ITERATIONS OUT_FILE
//
// KEYS_FILE has one entry per line, "1<TAB>key" or "0<TAB>key", added in file order. After a
// warm-up the program serializes the dictionary ITERATIONS times into a new MemoryStream with a
// new BinaryFormatter and takes the Base64 of the whole buffer, as the game stores it; it
// prints "ns_per_iteration N" and writes the last string to OUT_FILE. Then, after a warm-up
// again, it reads that string back ITERATIONS times (Base64 decode, a new BinaryFormatter
// deserializing from a new MemoryStream, as a load does) and prints "read_ns_per_iteration N".

using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class DictBench
{
    static string Encode(Dictionary<string, bool> d)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, d);
        return Convert.ToBase64String(ms.GetBuffer());
    }

    static Dictionary<string, bool> Decode(string text)
    {
        var ms = new MemoryStream(Convert.FromBase64String(text));
        return (Dictionary<string, bool>)new BinaryFormatter().Deserialize(ms);
    }

    static int Main(string[] args)
    {
        if (args.Length != 3)
        {
            Console.Error.WriteLine("usage: mono dict_bench.exe KEYS_FILE ITERATIONS OUT_FILE");
            return 2;
        }
        var d = new Dictionary<string, bool>();
        foreach (string line in File.ReadAllLines(args[0], new UTF8Encoding(false)))
        {
            if (line.Length < 2) continue;
            d.Add(line.Substring(2), line[0] == '1');
        }
        int iterations = int.Parse(args[1], CultureInfo.InvariantCulture);
        string text = null;
        for (int i = 0; i < Math.Max(50, iterations / 10); i++) text = Encode(d);
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) text = Encode(d);
        watch.Stop();
        double ns = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
        File.WriteAllText(args[2], text, new UTF8Encoding(false));
        Console.WriteLine("ns_per_iteration " + ns.ToString("F1", CultureInfo.InvariantCulture));
        Dictionary<string, bool> back = null;
        for (int i = 0; i < Math.Max(50, iterations / 10); i++) back = Decode(text);
        watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) back = Decode(text);
        watch.Stop();
        if (back.Count != d.Count)
        {
            Console.Error.WriteLine("the dictionary did not read back");
            return 1;
        }
        ns = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
        Console.WriteLine("read_ns_per_iteration " + ns.ToString("F1", CultureInfo.InvariantCulture));
        return 0;
    }
}
